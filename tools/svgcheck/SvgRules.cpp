/*
 * Checks SVG source with regular expressions, not an XML parser, so it sees raw text and matches
 * inside comments count too. CheckSvgText first needs the root tag, takes the size from it through
 * Attribute and PixelValue, then compares the viewBox with that size, searches for unsupported
 * features and inspects gradient coordinates. Only a missing root ends the run early; other
 * findings pile up so that one pass reports them together. The size goes back through the
 * reference parameter even when problems are found.
 */
#include "SvgRules.h"

#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>

namespace svgcheck {
namespace {

/// Value of attribute `name` inside one tag's text, or empty when absent.
std::string Attribute(const std::string& tag, const std::string& name) {
    // The name must follow whitespace or the start of the text, so "width" does not match inside
    // "stroke-width". Group 3 holds a double-quoted value, group 4 a single-quoted one.
    const std::regex re("(^|[\\s])" + name + "\\s*=\\s*(\"([^\"]*)\"|'([^']*)')");
    std::smatch m;
    if (!std::regex_search(tag, m, re)) return {};
    return m[3].matched ? m[3].str() : m[4].str();
}

/// Parses a whole number of pixels ("64" or "64px"); -1 when it is anything else.
int PixelValue(const std::string& v) {
    // Zero decimals are allowed, so "64.0px" gives 64, while "64.5", "100%" and an empty value
    // give -1.
    static const std::regex re("\\s*([0-9]+)(\\.0+)?\\s*(px)?\\s*");
    std::smatch m;
    if (!std::regex_match(v, m, re)) return -1;
    return std::atoi(m[1].str().c_str());
}

}  // namespace

std::vector<std::string> CheckSvgText(const std::string& text, SvgSize& size) {
    std::vector<std::string> problems;

    std::smatch m;
    static const std::regex rootRe("<svg\\b([^>]*)>");
    if (!std::regex_search(text, m, rootRe)) {
        problems.push_back("no <svg> root element");
        return problems;
    }
    const std::string root = m[1].str();
    size.width = PixelValue(Attribute(root, "width"));
    size.height = PixelValue(Attribute(root, "height"));
    if (size.width <= 0 || size.height <= 0)
        problems.push_back("root width/height must be whole pixel numbers (got width=\"" +
                           Attribute(root, "width") + "\" height=\"" + Attribute(root, "height") + "\")");

    std::istringstream vb(Attribute(root, "viewBox"));
    double x = -1, y = -1, w = -1, h = -1;
    // Numbers must be separated by whitespace: "0,0,64,64" stops at the first comma and counts as
    // unreadable.
    if (!(vb >> x >> y >> w >> h)) {
        problems.push_back("root has no readable viewBox");
    } else if (size.width > 0 && size.height > 0 &&
               (x != 0 || y != 0 || std::fabs(w - size.width) > 1e-9 || std::fabs(h - size.height) > 1e-9)) {
        std::ostringstream msg;
        msg << "viewBox must be \"0 0 " << size.width << " " << size.height << "\" (width/height in pixels)";
        problems.push_back(msg.str());
    }

    // What the loader silently skips or draws wrong.
    struct Banned { const char* pattern; const char* why; };
    static const Banned banned[] = {
        {"<\\s*text\\b", "<text> is not drawn: draw letters as paths"},
        {"<\\s*clipPath\\b|clip-path\\s*[:=]", "clipping is not supported"},
        {"<\\s*mask\\b|\\smask\\s*=", "masks are not supported"},
        {"<\\s*use\\b|href\\s*=", "<use>/href references are not supported: duplicate the shape"},
        {"<\\s*filter\\b|\\sfilter\\s*[:=]", "filters are not supported: paint shadows as shapes"},
        {"<\\s*image\\b", "embedded images are not supported"},
        {"<\\s*pattern\\b", "patterns are not supported"},
        {"<\\s*foreignObject\\b", "foreignObject is not supported"},
    };
    // One message per table row, however often the pattern occurs.
    for (const Banned& b : banned)
        if (std::regex_search(text, std::regex(b.pattern))) problems.push_back(b.why);

    // Gradients in bounding-box units need percent coordinates, or they render flat.
    static const std::regex gradRe("<\\s*(linearGradient|radialGradient)\\b([^>]*)>");
    static const char* coords[] = {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"};
    for (auto it = std::sregex_iterator(text.begin(), text.end(), gradRe); it != std::sregex_iterator(); ++it) {
        const std::string tag = (*it)[2].str();
        // An absent gradientUnits means bounding-box units, so only an explicit userSpaceOnUse
        // skips the check.
        if (Attribute(tag, "gradientUnits") == "userSpaceOnUse") continue;
        for (const char* c : coords) {
            const std::string v = Attribute(tag, c);
            // Absent coordinates are skipped; x2="1" is reported and x2="100%" passes.
            if (!v.empty() && v.back() != '%') {
                problems.push_back("gradient " + Attribute(tag, "id") + ": " + c + "=\"" + v +
                                   "\" must be a percentage (or use gradientUnits=\"userSpaceOnUse\")");
            }
        }
    }
    return problems;
}

}  // namespace svgcheck
