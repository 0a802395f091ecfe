#include "site/site_fonts.h"

// The assembler copies the files in at build time (the build sets MATGO_FONT_DIR, the shipped
// fonts, and MATGO_WEB_FONT_DIR, the web fonts made from them); each blob is bracketed by a
// begin and an end symbol.
#define MATGO_EMBED(symbol, path)             \
    __asm__(                                  \
        ".section .rodata\n"                  \
        ".balign 16\n"                        \
        ".global " #symbol "_begin\n" #symbol \
        "_begin:\n"                           \
        ".incbin \"" path                     \
        "\"\n"                                \
        ".global " #symbol "_end\n" #symbol   \
        "_end:\n"                             \
        ".previous\n")

MATGO_EMBED(matgo_font_regular, MATGO_WEB_FONT_DIR "/VelmoraGothic-Regular.woff2");
MATGO_EMBED(matgo_font_bold, MATGO_WEB_FONT_DIR "/VelmoraGothic-Bold.woff2");
MATGO_EMBED(matgo_font_licence, MATGO_FONT_DIR "/LICENSE-NanumGothic.txt");

extern "C" {
extern const char matgo_font_regular_begin[];
extern const char matgo_font_regular_end[];
extern const char matgo_font_bold_begin[];
extern const char matgo_font_bold_end[];
extern const char matgo_font_licence_begin[];
extern const char matgo_font_licence_end[];
}

namespace matgo {

std::string_view SiteFont_Regular() {
    return {matgo_font_regular_begin, matgo_font_regular_end};
}

std::string_view SiteFont_Bold() {
    return {matgo_font_bold_begin, matgo_font_bold_end};
}

std::string_view SiteFont_Licence() {
    return {matgo_font_licence_begin, matgo_font_licence_end};
}

}  // namespace matgo
