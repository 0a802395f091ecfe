#include "site/site_assets.h"

namespace matgo {

// The one stylesheet of the site. The pages set no styles of their own, so the site looks the
// same everywhere; the web font makes digits and Hangul match the game's. An amount (.money)
// stays whole on its line; only in a figure of its own may one too wide for the screen break, and
// there between its unit groups, never inside one. The ranking's rows stack at phone
// widths instead of running off the screen: the rank and name over the record and the money
// won, the money on a line of its own when they do not fit side by side.
std::string_view SiteAssets_StyleRules() {
    return R"css(*{box-sizing:border-box}
html{-webkit-text-size-adjust:100%}
body{margin:0;font-family:"Velmora Gothic",sans-serif;font-size:16px;line-height:1.6;word-break:keep-all;overflow-wrap:anywhere;color:#1f2a24;background:#f3efe4}
a{color:#a8291f}
header.top{background:#1d3b2a;border-bottom:4px solid #c8372d}
.bar{max-width:820px;margin:0 auto;padding:12px 16px;display:flex;flex-wrap:wrap;align-items:center;gap:6px 24px}
.brand{color:#ffd84a;font-weight:700;font-size:24px;text-decoration:none;letter-spacing:1px}
nav{display:flex;flex-wrap:wrap;gap:4px 16px}
nav a{color:#f3efe4;text-decoration:none;font-size:15px}
nav a:hover,nav a:focus{color:#ffd84a;text-decoration:underline}
main{max-width:820px;margin:0 auto;padding:22px 16px 8px}
h1{font-size:24px;line-height:1.3;margin:0 0 12px;color:#1d3b2a}
h2{font-size:18px;margin:0 0 10px;color:#1d3b2a}
p{margin:0 0 12px}
.card{background:#fff;border:1px solid #ded6c2;border-radius:10px;padding:18px 20px;margin:0 0 18px}
.lead{font-size:17px}
.news{font-size:17px}
.tiles{display:grid;grid-template-columns:repeat(auto-fill,minmax(230px,1fr));gap:12px;margin:0 0 18px}
.tile{display:block;background:#fff;border:1px solid #ded6c2;border-left:5px solid #c8372d;border-radius:8px;padding:12px 16px;color:inherit;text-decoration:none}
.tile b{display:block;font-size:17px;color:#1d3b2a}
.tile span{color:#5d6a61;font-size:14px}
.tile:hover,.tile:focus{border-color:#1d3b2a}
.money{white-space:nowrap;font-variant-numeric:tabular-nums}
.figure .money{white-space:normal;overflow-wrap:normal}
.table{overflow-x:auto;margin:0 0 12px}
table{width:100%;border-collapse:collapse;background:#fff}
th,td{padding:8px 10px;border-bottom:1px solid #e6dfcc;text-align:left;white-space:nowrap}
th{background:#1d3b2a;color:#f3efe4;font-weight:700;font-size:14px}
.n{text-align:right;font-variant-numeric:tabular-nums}
tr.me td{background:#fff1b8;font-weight:700}
.field{margin:0 0 14px}
label{display:block;font-weight:700;margin:0 0 4px;font-size:15px}
input,select{font:inherit;width:100%;max-width:340px;padding:8px 10px;border:1px solid #b9b09a;border-radius:6px;background:#fffdf7;color:inherit}
input[type=radio]{width:auto;margin:0 6px 0 0}
input[aria-invalid=true]{border:2px solid #b3261e}
fieldset{border:0;padding:0;min-width:0}
legend{padding:0}
.choice label{display:inline-block;font-weight:400;margin:0 18px 0 0}
.error{color:#b3261e;font-weight:700;font-size:15px;margin:4px 0 0}
.problem{border-left:5px solid #b3261e;background:#fdecea;border-radius:6px;padding:10px 14px;margin:0 0 14px;font-weight:700;color:#8c1d18}
button,.button{display:inline-block;font:inherit;font-weight:700;background:#c8372d;color:#fff;border:0;border-radius:6px;padding:9px 22px;text-decoration:none;cursor:pointer}
.button.quiet{background:#1d3b2a}
.note{color:#5d6a61;font-size:14px}
.links{font-size:15px}
.links a{white-space:nowrap}
.figures{display:flex;flex-wrap:wrap;gap:10px;margin:0 0 12px}
.figure{flex:1 1 auto;min-width:8em;background:#f8f5ec;border-radius:8px;padding:10px 12px}
.figure>span{display:block;color:#5d6a61;font-size:14px}
.figure b{display:block;font-size:20px;color:#1d3b2a}
.gallery{display:grid;grid-template-columns:repeat(auto-fill,minmax(230px,1fr));gap:12px}
.gallery figure{margin:0;background:#fff;border:1px solid #ded6c2;border-radius:8px;padding:6px}
.gallery img{width:100%;height:auto;display:block;border-radius:4px}
.gallery figcaption{padding:4px 4px 0;font-size:14px}
.gallery time{color:#5d6a61;margin-left:6px}
footer{max-width:820px;margin:0 auto;padding:8px 16px 28px;color:#7a8279;font-size:13px}
footer a{color:#1d3b2a}
@media (max-width:480px){.bar{padding:10px 12px;gap:2px 18px}.brand{font-size:21px}main{padding:14px 10px 4px}.card{padding:14px}th,td{padding:6px 6px}h1{font-size:21px}}
@media (max-width:560px){
.ranking,.ranking tbody{display:block}
.ranking thead{display:none}
.ranking tr{display:flex;flex-wrap:wrap;align-items:baseline;column-gap:10px;padding:7px 4px;border-bottom:1px solid #e6dfcc}
.ranking tr.me{background:#fff1b8}
.ranking td{border:0;padding:0;background:none}
.ranking tr.me td{background:none}
.ranking .rank{flex:0 0 2.4em}
.ranking .name{flex:1 1 calc(100% - 2.4em - 10px);white-space:normal}
.ranking .record{margin-left:calc(2.4em + 10px);color:#5d6a61;font-size:14px}
.ranking .won{margin-left:auto}
.ranking .gap{flex:1 1 100%}
}
)css";
}

}  // namespace matgo
