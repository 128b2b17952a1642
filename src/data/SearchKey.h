#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Texts are compared by their search key: lower case, accents dropped ("é" is
// "e", "œ" is "oe"), every run of characters other than letters and digits (a
// hyphen, an apostrophe, a space, a dot) one space. A typed "st" or "ste" also
// stands for "saint" or "sainte". A typed text matches a name when its key is
// found in the name's key, or, spaces aside, in the name's key without spaces
// ("saintetienne" finds Saint-Étienne).

// The key of a text, as above.
QString searchKey(const QString& text);

// How well a typed text matches a name, best first.
enum class MatchClass {
    Whole,  // the whole name, or whole words of it ("boulogne" in Boulogne-sur-Mer)
    Start,  // the beginning of the name or of one of its words ("bre" in Brest)
    Inside, // elsewhere, or only with the spaces left out
};

// The class of a typed key found in a name's key at from, length bytes long.
MatchClass matchClassAt(std::string_view nameKey, std::size_t from, std::size_t length);

// A typed text, ready to be matched against many keys (UTF-8).
class TypedSearch {
public:
    explicit TypedSearch(const QString& typed);

    bool isEmpty() const { return m_keys.empty(); }
    // Its key, UTF-8, and its key with "saint"/"sainte" for "st"/"ste".
    const std::vector<std::string>& keys() const { return m_keys; }
    // Its key without spaces.
    const std::string& compact() const { return m_compact; }

    struct Rank {
        MatchClass matchClass;
        bool exact; // the whole name
    };
    // How the typed text matches a name's key; nullopt when it does not.
    std::optional<Rank> rank(std::string_view nameKey) const;

private:
    std::vector<std::string> m_keys; // its key, and its key with "st"/"ste" as "saint"/"sainte" when it has them
    std::string m_compact;           // its key without spaces
};
