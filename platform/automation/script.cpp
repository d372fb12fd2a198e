/*
 * Cuts a script into numbered lines of words without knowing any verbs. A line is split on blanks,
 * its first word becomes the verb and the rest the arguments; lines without words are dropped but
 * still counted, so line numbers match the file.
 */
#include "platform/automation/script.h"

namespace zh {

namespace {
// False when a quote is still open at the end of the line. A `#` or a quote mark has its meaning
// at the start of a word and is plain text inside an unquoted one: `a#b` is one word. Carriage
// returns count as blanks, so Windows line ends work.
bool splitWords(std::string_view line, std::vector<std::string>& words) {
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size()) ++i;  // \" and \\ inside quotes
                word += line[i++];
            }
            if (i >= line.size()) return false;
            ++i;
            // Pushed even when empty, so a pair of quotes with nothing between them is an
            // argument.
            words.push_back(std::move(word));
        } else {
            std::size_t end = line.find_first_of(" \t\r", i);
            if (end == std::string_view::npos) end = line.size();
            words.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}
}  // namespace

std::vector<ScriptLine> parseScript(std::string_view text, std::optional<ScriptError>& error) {
    std::vector<ScriptLine> lines;
    int number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        std::vector<std::string> words;
        if (!splitWords(line, words)) {
            // One bad line discards the lines already read.
            error = ScriptError{number, "unterminated quote"};
            return {};
        }
        if (words.empty()) continue;
        ScriptLine parsed{number, std::move(words.front()), {}};
        parsed.args.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
        lines.push_back(std::move(parsed));
    }
    return lines;
}

}  // namespace zh
