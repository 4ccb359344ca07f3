// ParseValueBounded: content files (scenes, templates, tables) read straight from their text
// into Values. A start-up reads about half a megabyte of them, so this reader is written for
// that one job: no JSON tree, no event calls, no token copies for the common numbers and
// texts, and the items of the containers still open kept on one stack, so each finished list
// or record is moved once into a vector of exactly its size. It accepts and refuses exactly
// what ParseJsonBounded does, with the same errors, and gives the Value ValueFromJson gives for
// that document (a record's keys sorted, the last of repeated keys kept): the tests and the
// content fuzzer hold the two side by side.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/json_read.hpp"

namespace seabed {
namespace {

class ValueReader {
public:
    explicit ValueReader(std::string_view text)
        : at_(text.data()), end_(text.data() + text.size()) {}

    Value Read(std::string& error) {
        if (!ReadDocument()) {
            error = problem_.empty() ? std::string("not valid JSON") : std::move(problem_);
            return Value();
        }
        return std::move(values_.back());
    }

private:
    struct Open {
        bool record;
        std::size_t firstItem;  // in values_
        std::size_t firstKey;   // in keys_
    };

    bool ReadDocument() {
        // A byte order mark may lead the text, and only a whole one.
        if (at_ != end_ && static_cast<unsigned char>(*at_) == 0xEF) {
            if (end_ - at_ < 3 || static_cast<unsigned char>(at_[1]) != 0xBB ||
                static_cast<unsigned char>(at_[2]) != 0xBF)
                return false;
            at_ += 3;
        }
        for (;;) {
            if (!ReadValue()) return false;
            // After a value: the next item of the innermost container, or its end.
            for (;;) {
                SkipSpace();
                // As for the document parser, a NUL byte where a token would start ends the text.
                if (open_.empty()) return at_ == end_ || *at_ == '\0';
                if (at_ == end_) return false;
                const Open& top = open_.back();
                if (*at_ == ',') {
                    ++at_;
                    if (top.record && !ReadKey()) return false;
                    break;
                }
                if (*at_ != (top.record ? '}' : ']')) return false;
                ++at_;
                if (!Close()) return false;
            }
        }
    }

    // One value: a scalar goes on the stack. A container is opened and its first item read
    // (after its first key), or it is closed at once when empty.
    bool ReadValue() {
        for (;;) {
            SkipSpace();
            if (at_ == end_) return false;
            switch (*at_) {
                case '{':
                case '[': {
                    const bool record = *at_ == '{';
                    ++at_;
                    if (open_.size() >= static_cast<std::size_t>(JsonLimits::kMaxDepth))
                        return Fail("nested deeper than " + std::to_string(JsonLimits::kMaxDepth) +
                                    " levels");
                    open_.push_back({record, values_.size(), keys_.size()});
                    SkipSpace();
                    if (at_ != end_ && *at_ == (record ? '}' : ']')) {
                        ++at_;
                        return Close();
                    }
                    if (record && !ReadKey()) return false;
                    continue;
                }
                case '"':
                    return ReadText() && Add(std::move(text_));
                case 't':
                    return ReadWord("true") && Add(true);
                case 'f':
                    return ReadWord("false") && Add(false);
                case 'n':
                    return ReadWord("null") && Add();
                default:
                    return ReadNumber();
            }
        }
    }

    // A record's key and its colon.
    bool ReadKey() {
        SkipSpace();
        if (at_ == end_ || *at_ != '"' || !ReadText()) return false;
        keys_.push_back(std::move(text_));
        SkipSpace();
        if (at_ == end_ || *at_ != ':') return false;
        ++at_;
        return true;
    }

    // A value built in its place on the stack from `args` (a Value is big: a copy less counts).
    template <class... Args>
    bool Add(Args&&... args) {
        if (!open_.empty() && !open_.back().record &&
            values_.size() - open_.back().firstItem >= JsonLimits::kMaxItems)
            return CountFails();
        values_.emplace_back(std::forward<Args>(args)...);
        return true;
    }

    bool CountFails() {
        return Fail("a list or object of more than " + std::to_string(JsonLimits::kMaxItems) +
                    " entries");
    }

    // Ends the innermost container: its items leave the stack as one Value in their place.
    bool Close() {
        const Open done = open_.back();
        open_.pop_back();
        const auto first = values_.begin() + static_cast<std::ptrdiff_t>(done.firstItem);
        if (done.record) {
            const auto firstKey = keys_.begin() + static_cast<std::ptrdiff_t>(done.firstKey);
            std::vector<std::string> keys;
            std::vector<Value> items;
            SortedEntries(firstKey, first, keys, items);
            keys_.erase(firstKey, keys_.end());
            values_.erase(first, values_.end());
            if (items.size() > JsonLimits::kMaxItems) return CountFails();
            return Add(Value::RecordOf(std::move(keys), std::move(items)));
        }
        Value list = Value::ListOf(std::vector<Value>(std::make_move_iterator(first),
                                                      std::make_move_iterator(values_.end())));
        values_.erase(first, values_.end());
        return Add(std::move(list));
    }

    // A record's entries sorted by key, the last entry of a repeated key kept: how a parsed
    // document holds them.
    void SortedEntries(std::vector<std::string>::iterator firstKey,
                       std::vector<Value>::iterator firstItem, std::vector<std::string>& keys,
                       std::vector<Value>& items) {
        const std::size_t n = static_cast<std::size_t>(keys_.end() - firstKey);
        bool sorted = true;
        for (std::size_t i = 1; i < n && sorted; ++i) sorted = firstKey[i - 1] < firstKey[i];
        keys.reserve(n);
        items.reserve(n);
        if (sorted) {  // the usual case: written sorted, no key twice
            keys.assign(std::make_move_iterator(firstKey), std::make_move_iterator(keys_.end()));
            items.assign(std::make_move_iterator(firstItem),
                         std::make_move_iterator(firstItem + static_cast<std::ptrdiff_t>(n)));
            return;
        }
        // Stable, as the last of a repeated key must stay last. Most records are short and
        // take an insertion sort of their indices, which needs no buffer.
        std::vector<std::size_t>& order = order_;
        order.resize(n);
        if (n <= 16) {
            for (std::size_t i = 0; i < n; ++i) {
                std::size_t j = i;
                for (; j > 0 && firstKey[i] < firstKey[order[j - 1]]; --j) order[j] = order[j - 1];
                order[j] = i;
            }
        } else {
            for (std::size_t i = 0; i < n; ++i) order[i] = i;
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return firstKey[a] < firstKey[b];
            });
        }
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = order[k];
            if (k + 1 < n && firstKey[order[k + 1]] == firstKey[i]) continue;  // a later one wins
            keys.push_back(std::move(firstKey[i]));
            items.push_back(std::move(firstItem[i]));
        }
    }

    void SkipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    bool ReadWord(std::string_view word) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() ||
            std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?; a whole number is signed when negative,
    // unsigned otherwise, and a float when it has a fraction or exponent or does not fit 64
    // bits, read as strtod reads it.
    bool ReadNumber() {
        const char* start = at_;
        const bool negative = *at_ == '-';
        if (negative) ++at_;
        if (at_ == end_ || !IsDigit(*at_)) return false;
        std::uint64_t magnitude = 0;
        bool overflow = false;
        if (*at_ == '0') {
            ++at_;
        } else {
            for (; at_ != end_ && IsDigit(*at_); ++at_) {
                const auto digit = static_cast<std::uint64_t>(*at_ - '0');
                overflow |= magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10;
                magnitude = magnitude * 10 + digit;
            }
        }
        bool whole = true;
        if (at_ != end_ && *at_ == '.') {
            whole = false;
            ++at_;
            if (at_ == end_ || !IsDigit(*at_)) return false;
            while (at_ != end_ && IsDigit(*at_)) ++at_;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            whole = false;
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (at_ == end_ || !IsDigit(*at_)) return false;
            while (at_ != end_ && IsDigit(*at_)) ++at_;
        }
        if (whole && !overflow) {
            if (!negative) return Add(magnitude);
            constexpr std::uint64_t kLowest = std::uint64_t{1} << 63;  // -INT64_MIN
            if (magnitude < kLowest) return Add(-static_cast<std::int64_t>(magnitude));
            if (magnitude == kLowest) return Add(std::numeric_limits<std::int64_t>::min());
        }
        const double value = ReadDouble(start, at_);
        if (!std::isfinite(value)) return false;  // beyond a double: refused, not infinite
        return Add(value);
    }

    // The double nearest the number: from_chars and strtod both round correctly, so they agree
    // bit for bit; strtod, which needs its own terminated copy, is left the cases from_chars
    // calls out of range (beyond a double, or below its normal numbers) and a library without
    // a floating-point from_chars.
    double ReadDouble(const char* first, const char* last) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
        double value = 0.0;
        if (std::from_chars(first, last, value).ec == std::errc()) return value;
#endif
        number_.assign(first, last);
        return std::strtod(number_.c_str(), nullptr);
    }

    // Four hex digits after \u.
    bool ReadHex(std::uint32_t& out) {
        if (end_ - at_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i, ++at_) {
            const char c = *at_;
            std::uint32_t digit = 0;
            if (c >= '0' && c <= '9')
                digit = static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return false;
            out = out * 16 + digit;
        }
        return true;
    }

    void AppendUtf8(std::uint32_t code) {
        if (code < 0x80) {
            text_ += static_cast<char>(code);
        } else if (code < 0x800) {
            text_ += static_cast<char>(0xC0 | (code >> 6));
            text_ += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text_ += static_cast<char>(0xE0 | (code >> 12));
            text_ += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text_ += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text_ += static_cast<char>(0xF0 | (code >> 18));
            text_ += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            text_ += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text_ += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool ReadEscape() {
        if (at_ == end_) return false;
        const char c = *at_++;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                text_ += c;
                return true;
            case 'b':
                text_ += '\b';
                return true;
            case 'f':
                text_ += '\f';
                return true;
            case 'n':
                text_ += '\n';
                return true;
            case 'r':
                text_ += '\r';
                return true;
            case 't':
                text_ += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        std::uint32_t code = 0;
        if (!ReadHex(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a second half without a first
        if (code >= 0xD800 && code <= 0xDBFF) {
            // The first half of a pair: the second must follow at once.
            std::uint32_t low = 0;
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
            at_ += 2;
            if (!ReadHex(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(code);
        return true;
    }

    // One well-formed UTF-8 sequence of two to four bytes, copied as it is.
    bool ReadMultibyte() {
        const auto byte = [this](std::ptrdiff_t i) { return static_cast<unsigned char>(at_[i]); };
        const unsigned char lead = byte(0);
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (end_ - at_ < length || byte(1) < low || byte(1) > high) return false;
        for (int i = 2; i < length; ++i) {
            if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
        }
        text_.append(at_, static_cast<std::size_t>(length));
        at_ += length;
        return true;
    }

    // A quoted text into text_, at_ on its opening quote.
    bool ReadText() {
        ++at_;
        text_.clear();
        for (;;) {
            // The plain run up to the next quote, escape, control or non-ASCII byte.
            const char* run = at_;
            while (at_ != end_) {
                const auto c = static_cast<unsigned char>(*at_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++at_;
            }
            text_.append(run, at_);
            if (at_ == end_) return false;
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                break;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                ++at_;
                if (!ReadEscape()) return false;
            } else if (!ReadMultibyte()) {
                return false;
            }
        }
        if (text_.size() > JsonLimits::kMaxStringBytes)
            return Fail("a text longer than " + std::to_string(JsonLimits::kMaxStringBytes) +
                        " bytes");
        return true;
    }

    bool Fail(std::string why) {
        if (problem_.empty()) problem_ = std::move(why);
        return false;
    }

    const char* at_;
    const char* end_;
    std::vector<Open> open_;
    std::vector<Value> values_;       // the items of the open containers, then the result
    std::vector<std::string> keys_;   // the keys of the open records, one per item
    std::string text_;                // the text last read
    std::string number_;              // a number handed to strtod
    std::vector<std::size_t> order_;  // a record's entries by key
    std::string problem_;
};

}  // namespace

Value ParseValueBounded(std::string_view text, std::string& error) {
    error.clear();
    if (text.size() > JsonLimits::kMaxFileBytes) {
        error = "larger than " + std::to_string(JsonLimits::kMaxFileBytes) + " bytes";
        return Value();
    }
    return ValueReader(text).Read(error);
}

}  // namespace seabed
