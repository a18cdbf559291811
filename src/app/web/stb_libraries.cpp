// stb_truetype and stb_rect_pack are header libraries; a desktop links Debian's compiled copy
// (libstb), the web build compiles them here.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <stb_truetype.h>
