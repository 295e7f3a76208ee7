#pragma once
// The seed inputs of the fuzz targets, committed under fuzz/corpus/<target>/ (vesk_samplegen
// --fuzz-seeds writes them; a test checks that the committed corpus is exactly this set). The log
// file seeds are written field by field through the decoders' own tables, like the samples.
#include <vector>

#include "station.h"

namespace vesk::samplegen {

// Named "<target>/<seed>", e.g. "decode_view/transactions_two".
std::vector<SampleFile> FuzzSeeds();

}  // namespace vesk::samplegen
