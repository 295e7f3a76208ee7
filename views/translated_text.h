#pragma once
// Texts that reach the screen from constant tables rather than from a tr() call: the main window's
// template and the core's headings, failures and notices. All of them are translated here, in the
// language installed on the application.
#include <string_view>

#include <QString>

namespace vesk::ui {

// A text of a constant table, marked where it stands with QT_TRANSLATE_NOOP(context, ...) so the
// translation tools find it. source must be such a literal (it ends in a zero byte).
QString TranslatedText(const char* context, std::string_view source);

// The translation context of the views' names, shared by their headings and the main window's
// buttons.
inline constexpr const char* kViewNameContext = "vesk::ui::ViewName";

// A text the core gives for the user (a view's heading, "打开文件失败！" alone or before its reason, a
// notice about the file's length, a one-record view's column title, a configuration group's heading). The core has no Qt, so its texts are listed again beside this function for the
// translation tools; a notice's numbers are recognised by its pattern and kept. A text not listed
// is shown as the core gave it.
QString LogText(std::string_view coreText);

}  // namespace vesk::ui
