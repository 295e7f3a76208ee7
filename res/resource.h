// Resource identifiers of the Windows build.
#define IDR_MAINFRAME 128
