#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace glyphmere {

struct Face;

// The parsed Library search text: free text plus "#" tokens naming a tag or, in the
// reserved namespaces "glyphmere/", "quillnest/" and "typeface/", a property of the face;
// "#!" turns a token into a condition that must not hold.
struct FontSearchQuery {
    struct Token {
        std::string raw;   // as written, with "#" or "#!" and any double quotes
        std::string name;  // without "#"/"#!" and without double quotes at either end
        bool excluded = false;

        const std::string& id() const { return raw; }
        bool operator==(const Token&) const = default;
    };

    std::string text;  // the search without its tokens, trimmed
    std::vector<Token> tokens;

    FontSearchQuery() = default;
    explicit FontSearchQuery(std::string_view search);

    // The token text that stands for name in a search.
    static std::string token(std::string_view name, bool excluded = false);
    // The search with every whole occurrence of the token text removed, trimmed of spaces
    // and tabs at both ends.
    static std::string removing(std::string_view token, std::string_view text);

    // Whether the face satisfies every token; free text is not tested here.
    bool matches(const Face& face, const std::set<std::string>& tags) const;
    // Whether one token name (without "#" or "#!") holds for the face.
    static bool match(std::string_view name, const Face& face, const std::set<std::string>& tags);

    bool operator==(const FontSearchQuery& other) const {
        return text == other.text && tokens == other.tokens;
    }

private:
    // Each token's name analysed once per parse, so that testing a face compares stored
    // values only.
    struct Prepared;
    std::vector<std::shared_ptr<const Prepared>> prepared_;
};

}  // namespace glyphmere
