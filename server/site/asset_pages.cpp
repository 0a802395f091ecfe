/*
 * Registers routes that serve the site's stylesheet, its two fonts and the font licence from bytes
 * held in memory, each route with its own Cache-Control header.
 */
#include "site/pages.h"
#include "site/site_assets.h"
#include "site/site_fonts.h"

namespace matgo {

namespace {

// The stylesheet and the fonts change address whenever their content changes.
constexpr const char* kForever = "public, max-age=31536000, immutable";

void asset(HttpRouter& router, const std::string& path, std::string_view bytes, const char* type,
           const char* cache) {
    // The lambda captures bytes as a view, so the data it points to must outlive the router. The
    // stylesheet view refers into the object returned by SiteAssets_Get.
    router.get(path, [bytes, type, cache](const HttpRequest&, HttpResponse& response) {
        response.addHeader("Cache-Control", cache);
        response.setStaticContent(bytes, type);
    });
}

}  // namespace

void Pages_RegisterAssets(HttpRouter& router) {
    const SiteAssets& assets = SiteAssets_Get();
    asset(router, "/site.css", assets.stylesheet, "text/css; charset=utf-8", kForever);
    asset(router, assets.regularFontPath, SiteFont_Regular(), "font/woff2", kForever);
    asset(router, assets.boldFontPath, SiteFont_Bold(), "font/woff2", kForever);
    // The licence keeps a fixed address whatever its content, so it is cached for a week rather
    // than forever.
    asset(router, "/fonts/LICENSE-NanumGothic.txt", SiteFont_Licence(), "text/plain; charset=utf-8",
          "public, max-age=604800");
}

}  // namespace matgo
