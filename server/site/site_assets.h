// The site's stylesheet and web font, at addresses that carry a digest of their content: the
// browser keeps them for a year and fetches them again only once they change.
#pragma once

#include <string>
#include <string_view>

namespace matgo {

struct SiteAssets {
    std::string stylesheet;       // the text, naming the fonts at their addresses
    std::string stylesheetLink;   // "site.css?v=DIGEST", relative to the site's root
    std::string regularFontPath;  // "/fonts/velmora-gothic-regular-DIGEST.woff2"
    std::string boldFontPath;
};

// Made once, from the stylesheet and the fonts built into the program.
const SiteAssets& SiteAssets_Get();

// The stylesheet without its @font-face rules.
std::string_view SiteAssets_StyleRules();

}  // namespace matgo
