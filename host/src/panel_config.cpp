/*
 * Turns the text of a panel configuration into a PanelConfig of windows, each with its gauge
 * lines. Control runs from reading the whole file into a string, through one pass over its lines,
 * to a final step that hands out the window titles. The current section decides how a key=value
 * line is understood, and the first bad line ends the pass with a message holding path and line
 * number. The small helpers work on views into the caller's text, so strings are copied only where
 * they are stored in the result or lowered for comparison.
 */
#include "host/panel_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {

namespace {

// The result is a view into the same characters and lives no longer than they do. The casts are
// needed because isspace is undefined for negative char values.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The whole trimmed text must be one number: "12" and "+12" give 12, "12x" fails, and a number too
// big for int fails as well. The plus is removed by hand because from_chars does not accept one.
bool parse_int(std::string_view s, int& value) {
    s = trim(s);
    if (s.empty()) return false;
    if (s.front() == '+') s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

// "WindowNN" -> NN; false when the name is not a window.
bool window_number(std::string_view name, int& number) {
    // Lowering first makes the match ignore case. A bare "window" is refused by its length of 6,
    // and "window titles" because its rest is no number.
    std::string l = lower(name);
    if (l.rfind("window", 0) != 0 || l.size() == 6) return false;
    return parse_int(std::string_view(l).substr(6), number) && number >= 0;
}

// Cuts at most limit parts, and the last one keeps any further commas: with limit 3, "1,2,3,4"
// gives "1", "2" and "3,4". There is at least one part even for empty text, so callers may read
// parts[0] unasked.
std::vector<std::string_view> split_commas(std::string_view s, std::size_t limit) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < limit) {
        std::size_t comma = s.find(',');
        if (comma == std::string_view::npos) break;
        parts.push_back(s.substr(0, comma));
        s.remove_prefix(comma + 1);
    }
    parts.push_back(s);
    return parts;
}

}  // namespace

bool read_text_file(const std::string& path, std::string& text) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return false;  // a folder opens, and reads as empty
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    // An empty file counts as read: inserting nothing sets the fail bit on buffer, not on in, and
    // only in is asked here.
    return !in.bad();
}

// The config is reset at the start, so nothing from an earlier parse survives. After a failure it
// holds the windows read up to the bad line.
bool parse_panel_config(std::string_view text, const std::string& path, PanelConfig& config, std::string& error) {
    config = PanelConfig{};
    config.path = path;
    enum class Section { none, titles, window, other } section = Section::none;
    std::vector<std::pair<int, std::string>> titles;
    PanelWindow* window = nullptr;
    int line_number = 0;
    auto fail = [&](const std::string& what) {
        error = path + ":" + std::to_string(line_number) + ": " + what;
        return false;
    };
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline takes all that remains, which ends the loop. The trim
        // below also drops the '\r' of Windows line ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++line_number;
        line = trim(line);
        if (line.empty() || line.front() == ';' || line.rfind("//", 0) == 0) continue;
        if (line.front() == '[') {
            // This also catches a line that is only "[", so the size minus 2 below cannot wrap
            // round.
            if (line.back() != ']') return fail("section header without ']'");
            std::string_view name = trim(line.substr(1, line.size() - 2));
            int number = 0;
            window = nullptr;
            if (lower(name) == "window titles") {
                section = Section::titles;
            } else if (window_number(name, number)) {
                auto same = [&](const PanelWindow& w) { return w.number == number; };
                // Windows are compared by number, not by spelling: [Window1] after [Window01] is a
                // duplicate.
                if (std::any_of(config.windows.begin(), config.windows.end(), same))
                    return fail("window " + std::to_string(number) + " defined twice");
                section = Section::window;
                config.windows.push_back({});
                // The pointer into the vector is taken afresh after each push_back, which may move
                // the elements, and is used only until the next section header.
                window = &config.windows.back();
                window->number = number;
                window->line = line_number;
            } else {
                // Keys of an unknown section must still have the key=value form, but are otherwise
                // ignored.
                section = Section::other;
            }
            continue;
        }
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) return fail("expected key=value");
        std::string key = lower(trim(line.substr(0, equals)));
        std::string_view value = trim(line.substr(equals + 1));
        if (section == Section::none) return fail("key outside a section");
        if (section == Section::titles) {
            int number = 0;
            if (!window_number(key, number)) return fail("expected WindowNN=title");
            // Titles are kept aside because their section may come before the windows it names.
            titles.emplace_back(number, std::string(value));
        } else if (section == Section::window) {
            if (key == "size_mm") {
                // The limit is 3, not 2, so that a third value shows up as an extra part and is
                // refused.
                auto parts = split_commas(value, 3);
                if (parts.size() != 2 || !parse_int(parts[0], window->width_mm) || !parse_int(parts[1], window->height_mm) ||
                    window->width_mm < 0 || window->height_mm < 0)
                    return fail("size_mm needs two whole numbers");
            } else if (key == "position") {
                if (!parse_int(value, window->position) || window->position < 0 || window->position > 8)
                    return fail("position needs a number 0 to 8");
            } else if (key == "visible") {
                int visible = 0;
                if (!parse_int(value, visible) || (visible != 0 && visible != 1)) return fail("visible needs 0 or 1");
                window->visible = visible == 1;
            } else if (key == "ident") {
                window->ident = std::string(value);
            } else if (key.rfind("gauge", 0) == 0) {
                // The number in gaugeNN is only checked, not stored: gauges keep the order of
                // their lines.
                int index = 0;
                if (!parse_int(std::string_view(key).substr(5), index) || index < 0) return fail("expected gaugeNN=");
                PanelGaugeLine gauge;
                gauge.line = line_number;
                // Module and gauge, x, y, width, height and parameters. Being the sixth and last
                // part, the parameters may contain commas.
                auto parts = split_commas(value, 6);
                std::string_view name = trim(parts[0]);
                std::size_t bang = name.find('!');
                if (bang == std::string_view::npos || bang == 0 || bang + 1 == name.size())
                    return fail("expected module!GAUGE");
                gauge.module = std::string(trim(name.substr(0, bang)));
                gauge.gauge = std::string(trim(name.substr(bang + 1)));
                if (parts.size() < 3) return fail("a gauge needs x and y");
                if (!parse_int(parts[1], gauge.x) || !parse_int(parts[2], gauge.y)) return fail("x and y must be whole numbers");
                // An empty width keeps the default, so "M!G,10,20,,30" sets only the height.
                if (parts.size() > 3 && !trim(parts[3]).empty() && (!parse_int(parts[3], gauge.w) || gauge.w < 0))
                    return fail("width must be a whole number");
                if (parts.size() > 4 && !trim(parts[4]).empty() && (!parse_int(parts[4], gauge.h) || gauge.h < 0))
                    return fail("height must be a whole number");
                if (parts.size() > 5) gauge.parameters = std::string(trim(parts[5]));
                window->gauges.push_back(std::move(gauge));
            }
        }
    }
    // When a window has two titles the later one wins, and a title for a window that is not
    // defined is dropped.
    for (const auto& [number, title] : titles)
        for (PanelWindow& w : config.windows)
            if (w.number == number) w.title = title;
    return true;
}

bool read_panel_config(const std::string& path, PanelConfig& config, std::string& error) {
    std::string text;
    if (!read_text_file(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    return parse_panel_config(text, path, config, error);
}

}  // namespace host
