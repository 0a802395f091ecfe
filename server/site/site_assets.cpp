#include "site/site_assets.h"

#include <cstdint>
#include <cstdio>

#include "site/site_fonts.h"

namespace matgo {

namespace {

// FNV-1a: the digest only has to change when the bytes do.
std::string digestOf(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(text, 12);
}

std::string fontFace(int weight, const std::string& path) {
    // The stylesheet lies at the site's root: the font's address relative to it.
    return "@font-face{font-family:\"Velmora Gothic\";font-weight:" + std::to_string(weight) +
           ";font-display:swap;src:url(" + path.substr(1) + ") format(\"woff2\")}\n";
}

SiteAssets make() {
    SiteAssets assets;
    assets.regularFontPath =
        "/fonts/velmora-gothic-regular-" + digestOf(SiteFont_Regular()) + ".woff2";
    assets.boldFontPath = "/fonts/velmora-gothic-bold-" + digestOf(SiteFont_Bold()) + ".woff2";
    assets.stylesheet = fontFace(400, assets.regularFontPath) + fontFace(700, assets.boldFontPath) +
                        std::string(SiteAssets_StyleRules());
    assets.stylesheetLink = "site.css?v=" + digestOf(assets.stylesheet);
    return assets;
}

}  // namespace

const SiteAssets& SiteAssets_Get() {
    static const SiteAssets assets = make();
    return assets;
}

}  // namespace matgo
