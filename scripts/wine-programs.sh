# Sourced by the scripts that run Windows programs: sets $wine and $wineserver. Debian keeps both
# in /usr/lib/wine, off the PATH; a Wine from elsewhere may put them on it. wine64 runs a 64-bit
# program directly, without Wine's 32-bit half.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
