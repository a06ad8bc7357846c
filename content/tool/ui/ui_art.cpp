/*
 * Produces the interface pictures as SVG text: each entry pairs a resource path with a drawing, a
 * size and, for stretchable pictures, a border. The helpers build on one another: UiSvg wraps a
 * body in the page and its shared outline, the disc and button shapes call UiSvg with their own
 * base, and UiPictures gathers the results in one list. Nothing is rasterised here and no state is
 * kept, so each call builds the list afresh. Within a drawing, later shapes cover earlier ones.
 */
#include "content/tool/ui/ui_art.h"

#include <cmath>

namespace tulvi::content {

std::string UiSvg(int w, int h, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(w) + " " +
         std::to_string(h) + "\"><g stroke=\"" + OUTLINE +
         "\" stroke-width=\"8\" stroke-linejoin=\"round\" stroke-linecap=\"round\">" + body + "</g></svg>";
}

namespace {

// Ten corners alternate between the full radius and 0.48 of it, 36 degrees apart, starting
// straight up because y grows downward. Star(100, 106, 88) has its tip at y 18 and its two feet at
// about y 177: the feet reach down only 0.81 of the radius, so a centre of 106 leaves the star
// roughly in the middle of a page of 200.
std::string Star(double cx, double cy, double r, const std::string& fill, int sw = 8) {
  std::string d = "M";
  for (int i = 0; i < 10; ++i) {
    const double a = -3.14159265 / 2 + i * 3.14159265 / 5, rr = i % 2 ? r * 0.48 : r;
    d += std::to_string(cx + rr * std::cos(a)) + " " + std::to_string(cy + rr * std::sin(a)) +
         (i < 9 ? " L" : " Z");
  }
  return "<path d=\"" + d + "\" fill=\"" + fill + "\" stroke-width=\"" + std::to_string(sw) + "\"/>";
}

// With its outline the disc spans 8 to 192 of a page of 200. The icon is painted on top and may
// use the whole page.
std::string Circle(const std::string& fill, const std::string& inner) {
  return UiSvg(200, 200, "<circle cx=\"100\" cy=\"100\" r=\"88\" fill=\"" + fill + "\"/>" + inner);
}

// The lower rectangle ends at y 114 and the upper at y 98, so the second colour shows as a lip
// under the button. The left corners end at x 46, just inside the border of 48 that every caller
// lists, so stretching in width leaves them round.
std::string Button(const std::string& top, const std::string& bottom) {
  return UiSvg(240, 120,
               "<rect x=\"6\" y=\"14\" width=\"228\" height=\"100\" rx=\"40\" fill=\"" + bottom +
                   "\"/><rect x=\"6\" y=\"6\" width=\"228\" height=\"92\" rx=\"40\" fill=\"" + top +
                   "\"/><path d=\"M40 30 H120\" stroke=\"#FFFFFF\" stroke-width=\"10\" opacity=\"0.6\"/>");
}

// The face is centred at (80, 78), not at the middle of the page, and icons have to be drawn
// around that point. A half-transparent disc 8 units lower shows as a thin shadow: the face ends
// at y 152 with its outline, the shadow at y 156.
std::string RoundButton(const std::string& fill, const std::string& icon) {
  return UiSvg(160, 160,
               "<circle cx=\"80\" cy=\"86\" r=\"70\" fill=\"#00000000\" stroke=\"none\"/><circle cx=\"80\" "
               "cy=\"86\" r=\"70\" fill=\"" +
                   fill +
                   "\" opacity=\"0.55\" stroke=\"none\"/><circle cx=\"80\" cy=\"78\" r=\"70\" fill=\"" +
                   fill + "\"/>" + icon);
}

// The bend moves a single point, the lower end of the finger's right edge: 0 puts it at y 100, -14
// at y 86. The fingertip stays at (100, 14), so pictures with different bends can be swapped
// without the tip jumping.
std::string Hand(double fingerBend) {
  // A friendly cartoon hand pointing up with its index finger.
  return UiSvg(200, 240,
               "<path d=\"M84 120 V36 Q84 14 100 14 Q116 14 116 36 V" + std::to_string(100 + fingerBend) +
                   " Q136 92 146 110 Q164 104 170 124 Q186 124 186 150 V176 Q186 226 132 230 H104 Q60 228 46 "
                   "190 L22 140 Q16 124 30 118 Q44 114 54 128 L70 150 V120 Z\" fill=\"#FFFFFF\"/>"
                   "<path d=\"M116 110 V140 M146 112 V142\" fill=\"none\" stroke-width=\"6\"/>"
                   "<rect x=\"92\" y=\"208\" width=\"70\" height=\"30\" rx=\"10\" fill=\"#5EC8F2\"/>");
}

}  // namespace

std::vector<UiPicture> UiPictures() {
  std::vector<UiPicture> p;
  // The page size inside the SVG and the size given here are separate: art drawn on 200 by 200 may
  // be listed at 120 by 120. Keep the two in the same ratio, or SVG's default fitting leaves empty
  // margins. Pictures with a border are listed at exactly their page size, so the border counts
  // the same units as the drawing.
  auto add = [&](std::string res, std::string svg, int w, int h, int border = 0) {
    p.push_back({std::move(res), std::move(svg), w, h, border});
  };
  // Popup icons.
  add("PopupResources/Icon/warning_circle",
      Circle("#FFC93C",
             "<path d=\"M100 48 V112\" stroke-width=\"22\"/><circle cx=\"100\" cy=\"146\" r=\"12\" fill=\"" +
                 std::string(OUTLINE) + "\"/>"),
      200, 200);
  add("PopupResources/Icon/star_empty", UiSvg(200, 200, Star(100, 106, 88, "#E6DCCB")), 120, 120);
  add("PopupResources/Icon/star_color",
      UiSvg(200, 200,
            Star(100, 106, 88, "#FFD84D") +
                "<path d=\"M70 80 Q80 64 96 62\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"10\"/>"),
      120, 120);
  for (auto [name, colour] : {std::pair{"blue", "#3E8EDE"}, {"green", "#58B947"}, {"yellow", "#FFC93C"}}) {
    add(std::string("PopupResources/Icon/kidslock_circle_") + name,
        Circle(colour,
               "<ellipse cx=\"70\" cy=\"64\" rx=\"22\" ry=\"14\" fill=\"#FFFFFF\" opacity=\"0.55\" "
               "stroke=\"none\"/>"),
        180, 180);
  }
  add("PopupResources/Icon/wifi",
      Circle("#5EC8F2",
             "<path d=\"M44 86 Q100 34 156 86 M62 108 Q100 74 138 108 M80 130 Q100 112 120 130\" "
             "fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"14\"/><circle cx=\"100\" cy=\"152\" r=\"12\" "
             "fill=\"#FFFFFF\" stroke=\"none\"/>"),
      200, 200);
  add("PopupResources/Icon/setting_privacy",
      Circle("#6FD6A8",
             "<path d=\"M100 40 L150 60 Q150 130 100 160 Q50 130 50 60 Z\" fill=\"#FFFFFF\"/><path d=\"M78 "
             "100 L96 118 L126 84\" fill=\"none\" stroke=\"#58B947\" stroke-width=\"12\"/>"),
      160, 160);
  // The head goes down first, then the muzzle, brows, eyes, mouth and a tear. The mouth bends up
  // in the middle, its control point at y 148 above ends at y 158, which reads as sad; a control
  // point below the ends would make a smile.
  add("PopupResources/Icon/quit_moxi",
      UiSvg(200, 200,
            "<path d=\"M40 120 L46 40 L84 76 Q100 72 116 76 L154 40 L160 120 Q160 184 100 184 Q40 184 40 120 "
            "Z\" fill=\"#FF8A3D\"/>"
            "<path d=\"M52 138 Q76 116 100 138 Q124 116 148 138 Q140 176 100 178 Q60 176 52 138 Z\" "
            "fill=\"#FFF3DF\" stroke=\"none\"/>"
            "<path d=\"M64 110 L84 104 M136 110 L116 104\" stroke-width=\"7\"/><circle cx=\"74\" cy=\"120\" "
            "r=\"8\" fill=\"#3A2418\" stroke=\"none\"/><circle cx=\"126\" cy=\"120\" r=\"8\" "
            "fill=\"#3A2418\" stroke=\"none\"/>"
            "<path d=\"M88 158 Q100 148 112 158\" fill=\"none\" stroke-width=\"6\"/><path d=\"M70 134 q-6 14 "
            "0 20 q6 -6 0 -20 Z\" fill=\"#8FD8FF\" stroke-width=\"3\"/>"),
      200, 200);
  add("PopupResources/Icon/image_vibration_on",
      Circle("#FF8A3D",
             "<rect x=\"74\" y=\"44\" width=\"52\" height=\"112\" rx=\"12\" fill=\"#FFFFFF\"/><path d=\"M52 "
             "70 L40 100 L52 130 M148 70 L160 100 L148 130\" fill=\"none\" stroke=\"#FFFFFF\" "
             "stroke-width=\"10\"/>"),
      140, 140);
  add("PopupResources/Icon/image_vibration_off",
      Circle("#B8B0A4",
             "<rect x=\"74\" y=\"44\" width=\"52\" height=\"112\" rx=\"12\" fill=\"#FFFFFF\"/><path d=\"M48 "
             "48 L152 152\" stroke=\"#FF5A5F\" stroke-width=\"14\"/>"),
      140, 140);
  // Popup panels and buttons (nine-slice: the corners keep their size while the middle stretches).
  add("PopupResources/popup/common_button", Button("#FFC93C", "#E8A317"), 240, 120, 48);
  add("PopupResources/popup/common_button_off", Button("#D8D0C4", "#B8B0A4"), 240, 120, 48);
  add("PopupResources/popup/common_button_blue", Button("#5EC8F2", "#3E8EDE"), 240, 120, 48);
  // The corner curves end 56 units from the left and right edges, within the border of 72. The
  // border also takes in the lip below the face, as the lower rectangle ends at y 234 and the face
  // at y 226.
  add("PopupResources/popup/panel",
      UiSvg(240, 240,
            "<rect x=\"8\" y=\"14\" width=\"224\" height=\"220\" rx=\"48\" fill=\"#E8C9A0\"/><rect x=\"8\" "
            "y=\"6\" width=\"224\" height=\"220\" rx=\"48\" fill=\"#FFF6E5\"/>"),
      240, 240, 72);
  add("PopupResources/popup/panel_header",
      UiSvg(240, 120, "<rect x=\"6\" y=\"6\" width=\"228\" height=\"108\" rx=\"40\" fill=\"#FF8A3D\"/>"), 240,
      120, 48);
  add("PopupResources/popup/toast",
      UiSvg(160, 100,
            "<rect x=\"4\" y=\"4\" width=\"152\" height=\"92\" rx=\"40\" fill=\"#4A2E1F\" opacity=\"0.85\" "
            "stroke=\"none\"/>"),
      160, 100, 46);
  add("PopupResources/popup/input_field",
      UiSvg(160, 100,
            "<rect x=\"6\" y=\"6\" width=\"148\" height=\"88\" rx=\"24\" fill=\"#FFFFFF\" "
            "stroke-width=\"6\"/>"),
      160, 100, 34);
  add("PopupResources/popup/btn_exit",
      RoundButton("#FF6B6B",
                  "<path d=\"M56 54 L104 102 M104 54 L56 102\" stroke=\"#FFFFFF\" stroke-width=\"16\"/>"),
      110, 110);
  add("PopupResources/popup/check_off",
      UiSvg(100, 100, "<rect x=\"10\" y=\"10\" width=\"80\" height=\"80\" rx=\"18\" fill=\"#FFFFFF\"/>"), 72,
      72);
  add("PopupResources/popup/check_on",
      UiSvg(100, 100,
            "<rect x=\"10\" y=\"10\" width=\"80\" height=\"80\" rx=\"18\" fill=\"#6FD6A8\"/><path d=\"M28 52 "
            "L44 68 L74 34\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"12\"/>"),
      72, 72);
  // Shown where a server picture did not arrive: a sunny hill with a smiling cloud holding an empty
  // picture frame, no words (any language).
  add("PopupResources/popup/picture_placeholder",
      UiSvg(640, 400,
            "<rect x=\"8\" y=\"8\" width=\"624\" height=\"384\" rx=\"44\" fill=\"#BFE6FF\"/>"
            "<path d=\"M12 300 Q180 236 340 286 Q500 336 628 262 V348 Q628 388 588 388 H52 Q12 388 12 348 Z\" "
            "fill=\"#8BD45A\"/>"
            "<circle cx=\"540\" cy=\"92\" r=\"40\" fill=\"#FFD84D\"/>"
            "<path d=\"M120 250 Q76 250 76 214 Q76 180 114 184 Q122 140 168 140 Q206 140 218 172 Q262 168 266 "
            "208 Q266 250 222 250 Z\" fill=\"#FFFFFF\"/>"
            "<circle cx=\"150\" cy=\"206\" r=\"7\" fill=\"#3A2418\" stroke=\"none\"/><circle cx=\"196\" "
            "cy=\"206\" r=\"7\" fill=\"#3A2418\" stroke=\"none\"/><path d=\"M160 224 Q173 236 186 224\" "
            "fill=\"none\" stroke-width=\"6\"/><ellipse cx=\"136\" cy=\"222\" rx=\"9\" ry=\"6\" "
            "fill=\"#FF8FA3\" stroke=\"none\"/><ellipse cx=\"210\" cy=\"222\" rx=\"9\" ry=\"6\" "
            "fill=\"#FF8FA3\" stroke=\"none\"/>"
            "<rect x=\"300\" y=\"120\" width=\"190\" height=\"150\" rx=\"20\" fill=\"#FFF6E5\"/>"
            "<rect x=\"322\" y=\"142\" width=\"146\" height=\"106\" rx=\"10\" fill=\"#E6F7FF\" "
            "stroke-width=\"5\"/><path d=\"M326 240 L370 190 L398 216 L420 196 L464 240 Z\" fill=\"#8BD45A\" "
            "stroke-width=\"5\"/><circle cx=\"436\" cy=\"170\" r=\"12\" fill=\"#FFC93C\" stroke-width=\"5\"/>"
            "<path d=\"M260 214 Q280 210 300 200\" fill=\"none\" stroke-width=\"7\"/>" +
                Star(530, 250, 18, "#FFE36B", 5) + Star(260, 90, 14, "#FFE36B", 5) + Star(90, 110, 12, "#FFE36B", 5)),
      640, 400);
  // Behind the chosen character's portrait on the character panel: a filled sunshine disc.
  add("PopupResources/popup/character_selected",
      UiSvg(200, 200,
            "<circle cx=\"100\" cy=\"100\" r=\"92\" fill=\"#FFC93C\"/><path d=\"M46 64 Q62 34 96 24\" "
            "fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"10\" opacity=\"0.7\"/>"),
      200, 200);
  // Stroke none is vital on a tile this small: the shared line of 8 would reach 4 units in from
  // each side and cover all 8 by 8 units with the outline colour. The other flat tiles below need
  // it for the same reason.
  add("PopupResources/popup/dim",
      UiSvg(8, 8, "<rect width=\"8\" height=\"8\" fill=\"#000000\" stroke=\"none\"/>"), 8, 8);
  // Header and back buttons.
  add("UI/Common/btn_back",
      RoundButton(
          "#FFC93C",
          "<path d=\"M94 44 L56 78 L94 112\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"18\"/><path "
          "d=\"M94 44 L56 78 L94 112\" fill=\"none\" stroke-width=\"4\"/>"),
      120, 120);
  // The dashed stroke forms the rim of the wheel. Round caps, taken over from the group, lengthen
  // each dash of 14 by 8 at both ends, so neighbours meet across the gap of 8 and the rim comes
  // out as one wavy ring.
  add("UI/Common/btn_setting",
      RoundButton("#5EC8F2",
                  "<circle cx=\"80\" cy=\"78\" r=\"34\" fill=\"#FFFFFF\" stroke-dasharray=\"14 8\" "
                  "stroke-width=\"16\"/><circle cx=\"80\" cy=\"78\" r=\"14\" fill=\"#5EC8F2\"/>"),
      120, 120);
  add("UI/Common/btn_character", RoundButton("#FF9EC4", ""), 120, 120);
  add("UI/Common/btn_moreapp",
      RoundButton("#6FD6A8",
                  "<rect x=\"44\" y=\"42\" width=\"30\" height=\"30\" rx=\"8\" fill=\"#FFFFFF\"/><rect "
                  "x=\"86\" y=\"42\" width=\"30\" height=\"30\" rx=\"8\" fill=\"#FFFFFF\"/><rect x=\"44\" "
                  "y=\"84\" width=\"30\" height=\"30\" rx=\"8\" fill=\"#FFFFFF\"/><rect x=\"86\" y=\"84\" "
                  "width=\"30\" height=\"30\" rx=\"8\" fill=\"#FFFFFF\"/>"),
      120, 120);
  add("UI/Common/btn_youtube",
      RoundButton("#FF5A5F",
                  "<rect x=\"40\" y=\"52\" width=\"80\" height=\"54\" rx=\"16\" fill=\"#FFFFFF\"/><path "
                  "d=\"M72 64 L94 79 L72 94 Z\" fill=\"#FF5A5F\" stroke-width=\"4\"/>"),
      120, 120);
  // The drawing is repeated for UI/Ending/btn_book further down, which differs just in size; a
  // change to one should be made to both.
  add("UI/Common/btn_book",
      RoundButton("#C86BFA",
                  "<path d=\"M80 56 Q60 46 38 52 V112 Q60 106 80 116 Q100 106 122 112 V52 Q100 46 80 56 Z\" "
                  "fill=\"#FFFFFF\"/><path d=\"M80 56 V116\"/>"),
      140, 140);
  add("UI/Common/btn_save",
      RoundButton(
          "#58B947",
          "<path d=\"M50 80 L72 102 L112 58\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"18\"/>"),
      140, 140);
  // The bar is larger than the page and SVG cuts off the rest, so only its lower edge and the
  // lower part of the corners are seen. At the left edge of the page the curve is at y 100; it
  // reaches the full y 110 at x 30, well within the border of 56.
  add("UI/Common/header_bar",
      UiSvg(240, 120,
            "<rect x=\"-20\" y=\"-40\" width=\"280\" height=\"150\" rx=\"50\" fill=\"#FFF6E5\" "
            "opacity=\"0.9\"/>"),
      240, 120, 56);
  add("UI/Common/fade", UiSvg(8, 8, "<rect width=\"8\" height=\"8\" fill=\"#FFFFFF\" stroke=\"none\"/>"), 8,
      8);
  add("UI/Common/block",
      UiSvg(8, 8, "<rect width=\"8\" height=\"8\" fill=\"#FFFFFF\" opacity=\"0\" stroke=\"none\"/>"), 8, 8);
  add("UI/Common/light",
      UiSvg(400, 400,
            [] {
              // One wedge from the centre to the top edge is repeated every 30 degrees. Its base
              // is 28 wide at a distance of 200, about 8 degrees, so some 22 degrees stay clear
              // between rays. The disc painted last covers the point where they meet. The lambda
              // is called on the spot, as the loop needs statements inside an argument.
              std::string rays;
              for (int i = 0; i < 12; ++i) {
                rays +=
                    "<path d=\"M200 200 L186 0 H214 Z\" fill=\"#FFF3B0\" opacity=\"0.7\" stroke=\"none\" "
                    "transform=\"rotate(" +
                    std::to_string(i * 30) + " 200 200)\"/>";
              }
              return rays +
                     "<circle cx=\"200\" cy=\"200\" r=\"90\" fill=\"#FFF8D6\" opacity=\"0.8\" "
                     "stroke=\"none\"/>";
            }()),
      400, 400);
  // Loading screens and the splash.
  add("UI/Loading/loading_bg",
      UiSvg(1600, 960,
            "<rect width=\"1600\" height=\"960\" fill=\"#FFE3B0\" stroke=\"none\"/><circle cx=\"800\" "
            "cy=\"520\" r=\"300\" fill=\"#FFF3DF\" stroke=\"none\"/>"),
      1600, 960);
  add("UI/Loading/loading_trans_bg",
      UiSvg(8, 8, "<rect width=\"8\" height=\"8\" fill=\"#2B1B12\" opacity=\"0.45\" stroke=\"none\"/>"), 8,
      8);
  // Four frames of one animation: in frame i the dot number i is raised to y 40, larger and
  // yellow, while the others rest at y 56. In frame 2 that is the dot at x 120 (40 + 2 * 40).
  for (int i = 0; i < 4; ++i) {
    std::string dots;
    for (int k = 0; k < 4; ++k) {
      dots += "<circle cx=\"" + std::to_string(40 + k * 40) + "\" cy=\"" + std::to_string(k == i ? 40 : 56) +
              "\" r=\"" + std::to_string(k == i ? 16 : 11) + "\" fill=\"" + (k == i ? "#FFC93C" : "#FFF6E5") +
              "\" stroke-width=\"6\"/>";
    }
    add("UI/Loading/loading_trans_" + std::to_string(i), UiSvg(200, 80, dots), 200, 80);
  }
  // A border of 30 on a height of 60 leaves no middle to stretch in height, so the ends stay round
  // as long as the bar keeps that height.
  add("UI/Loading/progress_back",
      UiSvg(240, 60, "<rect x=\"6\" y=\"6\" width=\"228\" height=\"48\" rx=\"24\" fill=\"#FFF6E5\"/>"), 240,
      60, 30);
  // This fits inside the outline of the back: that rectangle starts at 6 and its line reaches 4
  // further in, to 10, where this one begins.
  add("UI/Loading/progress_front",
      UiSvg(
          240, 60,
          "<rect x=\"10\" y=\"10\" width=\"220\" height=\"40\" rx=\"20\" fill=\"#FF8A3D\" stroke=\"none\"/>"),
      240, 60, 30);
  // The text element is left open here; each use adds the word and the closing tag. With
  // paint-order set to stroke the outline is painted first and the letters over it, so just the
  // outer 7 of its 14 units show and the letters keep their full width.
  const std::string title =
      "<text x=\"400\" y=\"170\" text-anchor=\"middle\" font-family=\"NanumSquareRound\" "
      "font-weight=\"bold\" font-size=\"150\" "
      "fill=\"#FFC93C\" stroke=\"#4A2E1F\" stroke-width=\"14\" paint-order=\"stroke\" letter-spacing=\"6\">";
  // The tagline in white over a dark outline, so it reads on the warm sky.
  auto tagline = [](int size, const char* text) {
    // The text goes into the SVG as it is, so an ampersand or a less-than sign would have to be
    // written as an entity. Nothing wraps the line, so the size must be chosen to fit the text
    // into a page 800 wide.
    return "<text x=\"400\" y=\"252\" text-anchor=\"middle\" font-family=\"NanumSquareRound\" "
           "font-weight=\"bold\" font-size=\"" +
           std::to_string(size) +
           "\" fill=\"#FFFFFF\" stroke=\"#4A2E1F\" stroke-width=\"10\" paint-order=\"stroke\">" + text +
           "</text>";
  };
  // The SVG carries no XML declaration, so a reader takes it as UTF-8; the Korean letters here
  // have to reach it in that encoding.
  add("UI/Splash/title_ko", UiSvg(800, 280, title + "툴비</text>" + tagline(54, "틀린그림 · 퍼즐 · 색칠놀이")), 800,
      280);
  add("UI/Splash/title_en", UiSvg(800, 280, title + "Tulvi</text>" + tagline(50, "find · puzzle · colour")), 800,
      280);
  // The mode screen's counters: a medal (medals won) and a trophy (versus wins).
  add("UI/Mode/icon_medal",
      UiSvg(200, 200,
            "<path d=\"M62 12 L88 86 H112 L138 12 Z\" fill=\"#FF5A5F\"/><path d=\"M86 12 L100 58 L114 12 Z\" "
            "fill=\"#FFFFFF\" stroke-width=\"5\"/><circle cx=\"100\" cy=\"128\" r=\"60\" fill=\"#FFC93C\"/>" +
                Star(100, 130, 34, "#FFE680", 6)),
      96, 96);
  // The handles come first so the cup covers their inner ends, and the base comes after the stem
  // to cover its foot.
  add("UI/Mode/icon_trophy",
      UiSvg(200, 200,
            "<path d=\"M56 40 H24 Q20 92 70 102 M144 40 H176 Q180 92 130 102\" fill=\"none\" stroke-width=\"12\"/>"
            "<path d=\"M52 22 H148 V62 Q148 128 100 132 Q52 128 52 62 Z\" fill=\"#FFC93C\"/>"
            "<rect x=\"88\" y=\"130\" width=\"24\" height=\"26\" fill=\"#E8A317\"/>"
            "<rect x=\"54\" y=\"154\" width=\"92\" height=\"32\" rx=\"10\" fill=\"#A86B3C\"/>"
            "<path d=\"M76 44 Q74 84 94 108\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"10\" opacity=\"0.7\"/>"),
      96, 96);
  // Stars, hints, marks.
  add("UI/Game/star_empty", UiSvg(200, 200, Star(100, 106, 88, "#E6DCCB")), 80, 80);
  add("UI/Game/star_full",
      UiSvg(200, 200,
            Star(100, 106, 88, "#FFD84D") +
                "<path d=\"M70 80 Q80 64 96 62\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"10\"/>"),
      80, 80);
  add("UI/Game/star_flying", UiSvg(200, 200, Star(100, 100, 92, "#FFE36B", 6)), 100, 100);
  add("UI/Game/btn_hint",
      RoundButton("#FFC93C",
                  "<circle cx=\"80\" cy=\"66\" r=\"30\" fill=\"#FFF8D6\"/><rect x=\"66\" y=\"96\" "
                  "width=\"28\" height=\"22\" rx=\"6\" fill=\"#B8B0A4\"/>"),
      130, 130);
  // The handle is drawn twice along the same path: 26 wide in the outline colour, then 12 wide in
  // orange. That leaves 7 units of dark edge on each side, which is how an open line gets an
  // outline; the miss and success marks below do the same.
  add("UI/Game/hint_picture",
      UiSvg(200, 200,
            "<circle cx=\"84\" cy=\"84\" r=\"56\" fill=\"#DFF6FF\" stroke-width=\"14\"/><path d=\"M126 126 "
            "L176 176\" stroke-width=\"26\"/><path d=\"M126 126 L176 176\" stroke=\"#FF8A3D\" "
            "stroke-width=\"12\"/>"),
      200, 200);
  for (int i = 0; i < 4; ++i) {
    // The ring grows from 40 to 70 over the four pictures and the glow keeps 30 beyond it. The
    // last glow has a radius of 100 and just touches the edge of the page, so larger steps or more
    // pictures would be cut off.
    const int r = 40 + i * 10;
    add("UI/Game/hint_marker_" + std::to_string(i),
        UiSvg(200, 200,
              "<circle cx=\"100\" cy=\"100\" r=\"" + std::to_string(r + 30) +
                  "\" fill=\"#FFF3B0\" opacity=\"0.45\" stroke=\"none\"/><circle cx=\"100\" cy=\"100\" r=\"" +
                  std::to_string(r) + "\" fill=\"none\" stroke=\"#FFB020\" stroke-width=\"12\"/>" +
                  Star(100, 100, 20 + i * 3, "#FFD84D", 5)),
        160, 160);
  }
  add("UI/Game/hint_ring",
      UiSvg(200, 200,
            "<circle cx=\"100\" cy=\"100\" r=\"86\" fill=\"none\" stroke=\"#FFD84D\" stroke-width=\"14\"/>"),
      200, 200);
  add("UI/Game/mark_miss",
      UiSvg(200, 200,
            "<path d=\"M50 50 L150 150 M150 50 L50 150\" stroke-width=\"40\"/><path d=\"M50 50 L150 150 M150 "
            "50 L50 150\" stroke=\"#FF5A5F\" stroke-width=\"24\"/>"),
      110, 110);
  add("UI/Game/mark_success_player",
      UiSvg(200, 200,
            "<circle cx=\"100\" cy=\"100\" r=\"80\" fill=\"none\" stroke-width=\"26\"/><circle cx=\"100\" "
            "cy=\"100\" r=\"80\" fill=\"none\" stroke=\"#FF5A8A\" stroke-width=\"12\"/>"),
      160, 160);
  add("UI/Game/mark_success_ai",
      UiSvg(200, 200,
            "<circle cx=\"100\" cy=\"100\" r=\"80\" fill=\"none\" stroke-width=\"26\"/><circle cx=\"100\" "
            "cy=\"100\" r=\"80\" fill=\"none\" stroke=\"#3E8EDE\" stroke-width=\"12\"/>"),
      160, 160);
  add("UI/Game/guide_arrow",
      UiSvg(160, 200, "<path d=\"M50 10 H110 V100 H150 L80 190 L10 100 H50 Z\" fill=\"#FF5A8A\"/>"), 96, 120);
  add("UI/Game/picture_frame",
      UiSvg(240, 240,
            "<rect x=\"8\" y=\"8\" width=\"224\" height=\"224\" rx=\"28\" fill=\"none\" "
            "stroke-width=\"12\"/><rect x=\"8\" y=\"8\" width=\"224\" height=\"224\" rx=\"28\" fill=\"none\" "
            "stroke=\"#FFF6E5\" stroke-width=\"4\"/>"),
      240, 240, 40);
  // Versus.
  // Behind each count-down number: a deep blue disc with a white ring, so white digits read over a
  // white picture.
  add("UI/Versus/count_badge",
      UiSvg(200, 200,
            "<circle cx=\"100\" cy=\"100\" r=\"90\" fill=\"#3E8EDE\"/><circle cx=\"100\" cy=\"100\" "
            "r=\"74\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"8\" opacity=\"0.8\"/>"),
      270, 270);
  // As in the splash pictures, the letters come from the fonts of the machine that renders the
  // SVG, so NanumSquareRound has to be installed there or another face takes its place.
  add("UI/Versus/vs_mark",
      UiSvg(300, 200,
            "<text x=\"150\" y=\"150\" text-anchor=\"middle\" font-family=\"NanumSquareRound\" "
            "font-weight=\"bold\" font-size=\"150\" fill=\"#FF5A5F\" stroke=\"#4A2E1F\" stroke-width=\"14\" "
            "paint-order=\"stroke\">VS</text>"),
      300, 200);
  add("UI/Versus/gauge_empty", UiSvg(100, 100, "<circle cx=\"50\" cy=\"50\" r=\"38\" fill=\"#E6DCCB\"/>"), 56,
      56);
  add("UI/Versus/gauge_full",
      UiSvg(100, 100,
            "<circle cx=\"50\" cy=\"50\" r=\"38\" fill=\"#FFD84D\"/>" + Star(50, 52, 22, "#FFFFFF", 4)),
      56, 56);
  add("UI/Versus/btn_done", Button("#58B947", "#3FAF7E"), 240, 120, 48);
  add("UI/Versus/btn_restart", Button("#FF8A3D", "#E8692A"), 240, 120, 48);
  // Tutorial hands and arrows.
  add("UI/Guide/hand_0", Hand(0), 140, 168);
  add("UI/Guide/hand_1", Hand(-14), 140, 168);
  add("UI/Guide/hand_drag", Hand(0), 140, 168);
  add("UI/Guide/arrow_zoom_in",
      UiSvg(240, 120,
            "<path d=\"M90 40 L30 60 L90 80 Z M150 40 L210 60 L150 80 Z\" fill=\"#FFC93C\"/><path d=\"M90 60 "
            "H150\" stroke-width=\"14\"/>"),
      180, 90);
  add("UI/Guide/arrow_zoom_out",
      UiSvg(240, 120, "<path d=\"M40 40 L100 60 L40 80 Z M200 40 L140 60 L200 80 Z\" fill=\"#5EC8F2\"/>"),
      180, 90);
  add("UI/Guide/mask_round",
      UiSvg(200, 200, "<circle cx=\"100\" cy=\"100\" r=\"96\" fill=\"#FFFFFF\" stroke=\"none\"/>"), 200, 200);
  add("UI/Guide/mask_rect",
      UiSvg(
          200, 200,
          "<rect x=\"4\" y=\"4\" width=\"192\" height=\"192\" rx=\"30\" fill=\"#FFFFFF\" stroke=\"none\"/>"),
      200, 200, 40);
  // Jigsaw.
  for (bool left : {true, false}) {
    std::string folds;
    // Five folds, 140 apart from x 60 to x 620. A control point 30 to the right makes each bow by
    // half of that, 15, at mid-height.
    for (int k = 0; k < 5; ++k)
      folds += "<path d=\"M" + std::to_string(60 + k * 140) + " 40 Q" + std::to_string(90 + k * 140) +
               " 500 " + std::to_string(60 + k * 140) +
               " 960\" fill=\"none\" stroke=\"#C8324A\" stroke-width=\"12\"/>";
    // The right curtain is the left one flipped: scale turns x into -x and the shift of 800 brings
    // it back onto the page, so x 780 lands at 20. The outer side and the top of the rail run past
    // the page, which hides their outline and leaves it visible at the hem, along the inner edge
    // and under the rail.
    add(std::string("UI/Jigsaw/curtain_") + (left ? "left" : "right"),
        UiSvg(800, 1000,
              "<g transform=\"" + std::string(left ? "" : "translate(800 0) scale(-1 1)") +
                  "\"><path d=\"M-10 0 H780 Q760 500 800 990 H-10 Z\" fill=\"#FF5A6E\"/>" + folds +
                  "<rect x=\"-10\" y=\"-10\" width=\"820\" height=\"60\" fill=\"#FFC93C\"/></g>"),
        800, 1000);
  }
  add("UI/Jigsaw/sidebar",
      UiSvg(
          240, 240,
          "<rect x=\"8\" y=\"8\" width=\"224\" height=\"224\" rx=\"40\" fill=\"#FFF6E5\" opacity=\"0.92\"/>"),
      240, 240, 60);
  add("UI/Jigsaw/holder",
      UiSvg(200, 200,
            "<rect x=\"12\" y=\"12\" width=\"176\" height=\"176\" rx=\"30\" fill=\"#F2E4CC\" "
            "stroke-dasharray=\"20 12\" stroke-width=\"6\"/>"),
      180, 180);
  add("UI/Jigsaw/hint_on",
      RoundButton("#FFC93C",
                  "<path d=\"M40 78 Q80 30 120 78 Q80 126 40 78 Z\" fill=\"#FFFFFF\"/><circle cx=\"80\" "
                  "cy=\"78\" r=\"16\" fill=\"#4A2E1F\"/>"),
      120, 120);
  add("UI/Jigsaw/hint_off",
      RoundButton("#D8D0C4",
                  "<path d=\"M40 78 Q80 30 120 78 Q80 126 40 78 Z\" fill=\"#FFFFFF\"/><path d=\"M44 44 L116 "
                  "112\" stroke-width=\"10\"/>"),
      120, 120);
  for (int n : {6, 9, 16, 25, 36}) {
    // Six is laid out as 3 by 2; the other counts are squares, where the root gives the columns
    // and rounding guards the cast against a result a hair below the whole number. Another count
    // has to divide evenly by its columns: 8 would give 3 columns and 2 rows, six cells in all.
    int cols = n == 6 ? 3 : static_cast<int>(std::lround(std::sqrt(n))), rows = n / cols;
    std::string grid;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        // The grid shares out 100 by 80 units, and each cell gives up 4 for the gap. With six
        // pieces a share is 33.3 by 40 and the cell 29.3 by 36.
        const double cw = 100.0 / cols, ch = 80.0 / rows;
        grid += "<rect x=\"" + std::to_string(30 + c * cw) + "\" y=\"" + std::to_string(36 + r * ch) +
                "\" width=\"" + std::to_string(cw - 4) + "\" height=\"" + std::to_string(ch - 4) +
                "\" rx=\"4\" fill=\"#FFFFFF\" stroke=\"none\"/>";
      }
    }
    add("UI/Jigsaw/count_" + std::to_string(n), RoundButton("#6FD6A8", grid), 120, 120);
  }
  // Sketchbook tools.
  const std::pair<const char*, const char*> tools[] = {
      {"crayon",
       "<path d=\"M60 20 L100 20 L100 120 L60 120 Z\" fill=\"#FFFFFF\"/><path d=\"M60 120 L80 150 L100 120 "
       "Z\" fill=\"#F2D49B\"/><path d=\"M60 44 H100 M60 96 H100\" stroke-width=\"6\"/>"},
      {"brush",
       "<rect x=\"70\" y=\"14\" width=\"20\" height=\"80\" rx=\"8\" fill=\"#A86B3C\"/><rect x=\"64\" "
       "y=\"90\" width=\"32\" height=\"20\" fill=\"#B8C4D0\"/><path d=\"M64 110 Q60 140 80 156 Q100 140 96 "
       "110 Z\" fill=\"#FFFFFF\"/>"},
      {"glitter",
       "<rect x=\"60\" y=\"14\" width=\"40\" height=\"100\" rx=\"14\" fill=\"#C86BFA\"/><path d=\"M62 114 "
       "L80 150 L98 114 Z\" fill=\"#FFFFFF\"/>"},
      {"fill",
       "<path d=\"M40 60 L100 40 L120 110 Q90 140 60 120 Z\" fill=\"#FFFFFF\"/><path d=\"M110 70 Q140 90 130 "
       "130\" fill=\"none\" stroke-width=\"8\"/>"},
      {"roller",
       "<rect x=\"30\" y=\"24\" width=\"100\" height=\"44\" rx=\"18\" fill=\"#FFFFFF\"/><path d=\"M130 46 "
       "H146 V90 H80 V150\" fill=\"none\" stroke-width=\"10\"/>"},
      {"stamp",
       "<rect x=\"62\" y=\"20\" width=\"36\" height=\"60\" rx=\"14\" fill=\"#A86B3C\"/><rect x=\"36\" "
       "y=\"78\" width=\"88\" height=\"40\" rx=\"10\" fill=\"#FFFFFF\"/><rect x=\"30\" y=\"118\" "
       "width=\"100\" height=\"16\" rx=\"6\" fill=\"#FF5A8A\"/>"},
      {"eraser",
       "<path d=\"M30 100 L90 40 L140 90 L80 150 Z\" fill=\"#FF9EC4\"/><path d=\"M55 75 L105 125\" "
       "stroke-width=\"6\"/>"},
  };
  // Colours pair with the tools by position, and the loop below counts to a fixed 7, so a new tool
  // needs an entry in both arrays and a higher count.
  const char* toolColours[] = {"#FF8A3D", "#5EC8F2", "#C86BFA", "#58B947", "#FFC93C", "#FF5A8A", "#B8B0A4"};
  for (int i = 0; i < 7; ++i) {
    add(std::string("Sketch/UI/tool_") + tools[i].first,
        UiSvg(160, 170,
              "<rect x=\"8\" y=\"8\" width=\"144\" height=\"154\" rx=\"36\" fill=\"" +
                  std::string(toolColours[i]) + "\"/>" + tools[i].second),
        128, 136);
  }
  add("Sketch/UI/tool_tip_mask",
      UiSvg(100, 100, "<circle cx=\"50\" cy=\"50\" r=\"44\" fill=\"#FFFFFF\" stroke=\"none\"/>"), 64, 64);
  // The gradient runs over the box of the circle, 0 being its left edge and 1 its right. Its id
  // has to be unique only within one SVG document, so the swatch below can use r as well.
  add("Sketch/UI/rainbow_mask",
      UiSvg(100, 100,
            "<defs><linearGradient id=\"r\" x1=\"0\" x2=\"1\"><stop offset=\"0\" "
            "stop-color=\"#FF5A5F\"/><stop offset=\"0.25\" stop-color=\"#FFD84D\"/><stop offset=\"0.5\" "
            "stop-color=\"#6FD6A8\"/><stop offset=\"0.75\" stop-color=\"#5EC8F2\"/><stop offset=\"1\" "
            "stop-color=\"#C86BFA\"/></linearGradient></defs><circle cx=\"50\" cy=\"50\" r=\"44\" "
            "fill=\"url(#r)\" stroke=\"none\"/>"),
      64, 64);
  add("Sketch/UI/rainbow_swatch",
      UiSvg(100, 100,
            "<defs><linearGradient id=\"r\" x1=\"0\" x2=\"1\" y1=\"0\" y2=\"1\"><stop offset=\"0\" "
            "stop-color=\"#FF5A5F\"/><stop offset=\"0.25\" stop-color=\"#FFD84D\"/><stop offset=\"0.5\" "
            "stop-color=\"#6FD6A8\"/><stop offset=\"0.75\" stop-color=\"#5EC8F2\"/><stop offset=\"1\" "
            "stop-color=\"#C86BFA\"/></linearGradient></defs><circle cx=\"50\" cy=\"50\" r=\"42\" "
            "fill=\"url(#r)\" stroke-width=\"6\"/>"),
      72, 72);
  add("Sketch/UI/swatch",
      UiSvg(100, 100, "<circle cx=\"50\" cy=\"50\" r=\"42\" fill=\"#FFFFFF\" stroke-width=\"6\"/>"), 72, 72);
  // At the listed sizes the marker fits around a swatch: the swatch reaches 45 units at a scale of
  // 0.72, about 32 pixels from its centre, and the inside of this ring lies at 42 units times 0.8,
  // about 34 pixels. The outer edge at 50 just touches the page.
  add("Sketch/UI/swatch_marker",
      UiSvg(100, 100,
            "<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"8\"/>"),
      80, 80);
  add("Sketch/UI/picker_panel",
      UiSvg(240, 240, "<rect x=\"8\" y=\"8\" width=\"224\" height=\"224\" rx=\"48\" fill=\"#FFF6E5\"/>"), 240,
      240, 64);
  add("Sketch/UI/picker_arrow", UiSvg(60, 80, "<path d=\"M50 8 L10 40 L50 72 Z\" fill=\"#FFF6E5\"/>"), 40,
      54);
  add("Sketch/UI/btn_clear",
      RoundButton("#FF6B6B",
                  "<path d=\"M44 56 H116 L108 128 H52 Z\" fill=\"#FFFFFF\"/><path d=\"M36 56 H124 M66 40 "
                  "H94\" stroke-width=\"10\"/>"),
      110, 110);
  add("Sketch/UI/btn_zoom_default",
      RoundButton("#D8D0C4",
                  "<circle cx=\"72\" cy=\"70\" r=\"26\" fill=\"#FFFFFF\" stroke-width=\"10\"/><path d=\"M92 "
                  "90 L118 116\" stroke-width=\"14\"/>"),
      110, 110);
  add("Sketch/UI/btn_zoom_reset",
      RoundButton("#5EC8F2",
                  "<circle cx=\"72\" cy=\"70\" r=\"26\" fill=\"#FFFFFF\" stroke-width=\"10\"/><path d=\"M92 "
                  "90 L118 116\" stroke-width=\"14\"/><path d=\"M60 70 H84\" stroke-width=\"8\"/>"),
      110, 110);
  add("Sketch/UI/btn_undo",
      RoundButton("#FFC93C",
                  "<path d=\"M112 108 Q118 56 64 56 H50 M66 36 L46 56 L66 76\" fill=\"none\" "
                  "stroke=\"#FFFFFF\" stroke-width=\"14\"/>"),
      110, 110);
  // The undo arrow mirrored at x 80: each x becomes 160 minus x, so the start at 112 turns into
  // 48.
  add("Sketch/UI/btn_redo",
      RoundButton("#FFC93C",
                  "<path d=\"M48 108 Q42 56 96 56 H110 M94 36 L114 56 L94 76\" fill=\"none\" "
                  "stroke=\"#FFFFFF\" stroke-width=\"14\"/>"),
      110, 110);
  // The brown line covers 0 to 20 from the page edge, and the shared dark line, drawn over it
  // along the same path, covers 6 to 14.
  add("Sketch/UI/canvas_frame",
      UiSvg(240, 240,
            "<rect x=\"10\" y=\"10\" width=\"220\" height=\"220\" rx=\"30\" fill=\"none\" stroke=\"#A86B3C\" "
            "stroke-width=\"20\"/><rect x=\"10\" y=\"10\" width=\"220\" height=\"220\" rx=\"30\" "
            "fill=\"none\"/>"),
      240, 240, 44);
  // Ending and book.
  add("UI/Ending/easel",
      UiSvg(600, 700,
            "<path d=\"M150 690 L250 120 M450 690 L350 120 M300 120 V690\" stroke-width=\"30\"/><path "
            "d=\"M150 690 L250 120 M450 690 L350 120 M300 120 V690\" stroke=\"#C98B5A\" stroke-width=\"16\"/>"
            "<rect x=\"40\" y=\"80\" width=\"520\" height=\"330\" rx=\"20\" fill=\"#A86B3C\"/><rect x=\"70\" "
            "y=\"110\" width=\"460\" height=\"270\" rx=\"10\" fill=\"#FFFFFF\"/><rect x=\"30\" y=\"400\" "
            "width=\"540\" height=\"30\" rx=\"12\" fill=\"#C98B5A\"/>"),
      600, 700);
  add("UI/Ending/easel_shadow",
      UiSvg(600, 100,
            "<ellipse cx=\"300\" cy=\"50\" rx=\"280\" ry=\"40\" fill=\"#4A2E1F\" opacity=\"0.2\" "
            "stroke=\"none\"/>"),
      600, 100);
  add("UI/Ending/cloud",
      UiSvg(300, 180,
            "<path d=\"M70 150 Q20 150 20 110 Q20 70 70 76 Q80 30 140 30 Q196 30 206 80 Q260 72 270 116 Q272 "
            "150 230 150 Z\" fill=\"#FFFFFF\"/>"),
      300, 180);
  add("UI/Ending/star", UiSvg(200, 200, Star(100, 100, 88, "#FFD84D")), 90, 90);
  // The arc flags 1 0 choose the long way round, anticlockwise, so the circle stays open for only
  // about 60 degrees on the right. The arrow head sits at the upper end of that opening.
  add("UI/Ending/btn_reset",
      RoundButton("#FF8A3D",
                  "<path d=\"M110 60 A36 36 0 1 0 116 96\" fill=\"none\" stroke=\"#FFFFFF\" "
                  "stroke-width=\"14\"/><path d=\"M96 40 L116 62 L90 74\" fill=\"none\" stroke=\"#FFFFFF\" "
                  "stroke-width=\"12\"/>"),
      150, 150);
  add("UI/Ending/btn_book",
      RoundButton("#C86BFA",
                  "<path d=\"M80 56 Q60 46 38 52 V112 Q60 106 80 116 Q100 106 122 112 V52 Q100 46 80 56 Z\" "
                  "fill=\"#FFFFFF\"/><path d=\"M80 56 V116\"/>"),
      150, 150);
  add("UI/Book/backdrop",
      UiSvg(8, 8, "<rect width=\"8\" height=\"8\" fill=\"#2B1B12\" opacity=\"0.6\" stroke=\"none\"/>"), 8, 8);
  // The spine lies at x 600. Two leaves 560 wide, one on either side of it, take up 40 to 1160,
  // which is exactly the width of the inner panel.
  add("UI/Book/book_base",
      UiSvg(1200, 700,
            "<rect x=\"20\" y=\"20\" width=\"1160\" height=\"660\" rx=\"40\" fill=\"#FF8A3D\"/><rect "
            "x=\"40\" y=\"40\" width=\"1120\" height=\"620\" rx=\"30\" fill=\"#E8692A\" "
            "stroke=\"none\"/><path d=\"M600 30 V670\" stroke-width=\"10\"/>"),
      1200, 700);
  add("UI/Book/leaf_front",
      UiSvg(560, 640,
            "<rect x=\"6\" y=\"6\" width=\"548\" height=\"628\" rx=\"20\" fill=\"#FFF6E5\"/><path d=\"M12 12 "
            "V628\" stroke=\"#E8C9A0\" stroke-width=\"16\"/>"),
      560, 640);
  // The binding strip is on the right here and on the left in leaf_front, at equal distance from
  // the edge (560 - 548 = 12), because turning a leaf over puts its bound edge on the other side.
  add("UI/Book/leaf_back",
      UiSvg(560, 640,
            "<rect x=\"6\" y=\"6\" width=\"548\" height=\"628\" rx=\"20\" fill=\"#FFF6E5\"/><path d=\"M548 "
            "12 V628\" stroke=\"#E8C9A0\" stroke-width=\"16\"/>"),
      560, 640);
  add("UI/Book/frame",
      UiSvg(520, 300,
            "<rect x=\"8\" y=\"8\" width=\"504\" height=\"284\" rx=\"16\" fill=\"none\" stroke=\"#FFC93C\" "
            "stroke-width=\"18\"/><rect x=\"8\" y=\"8\" width=\"504\" height=\"284\" rx=\"16\" "
            "fill=\"none\"/>"),
      520, 300);
  add("UI/Book/frame_empty",
      UiSvg(520, 300,
            "<rect x=\"8\" y=\"8\" width=\"504\" height=\"284\" rx=\"16\" fill=\"#F2E4CC\" "
            "stroke-dasharray=\"24 14\" stroke-width=\"6\"/>"),
      520, 300);
  add("UI/Book/arrow_left",
      RoundButton("#FFC93C",
                  "<path d=\"M94 44 L56 78 L94 112\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"18\"/>"),
      120, 120);
  // The left arrow mirrored at x 80, so its points at 94 and 56 become 66 and 104.
  add("UI/Book/arrow_right",
      RoundButton(
          "#FFC93C",
          "<path d=\"M66 44 L104 78 L66 112\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"18\"/>"),
      120, 120);
  add("UI/Book/btn_close",
      RoundButton("#FF6B6B",
                  "<path d=\"M56 54 L104 102 M104 54 L56 102\" stroke=\"#FFFFFF\" stroke-width=\"16\"/>"),
      120, 120);
  add("UI/Book/btn_trash",
      RoundButton("#9AA3AD",
                  "<path d=\"M50 56 H110 L104 124 H56 Z\" fill=\"#FFFFFF\"/><path d=\"M42 56 H118 M68 40 "
                  "H92\" stroke-width=\"10\"/>"),
      120, 120);
  return p;
}

}  // namespace tulvi::content
