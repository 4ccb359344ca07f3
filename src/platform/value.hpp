#pragma once
// A value as reflection sees it: what a field holds when it is read from content or written
// to a dump, what the harness reads back, what an operation takes. The loaders turn their
// files into Values and Values back into text (platform/json_read.hpp); nothing else in the
// game knows how content is written down.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace seabed {

class Value {
public:
    enum class Kind : std::uint8_t { Null, Bool, Integer, Unsigned, Float, Text, List, Record };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : kind_(Kind::Bool), bool_(b) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) Value(I i) {
        if constexpr (std::is_signed_v<I>) {
            kind_ = Kind::Integer;
            int_ = i;
        } else {
            kind_ = Kind::Unsigned;
            unsigned_ = i;
        }
    }
    Value(float f) : kind_(Kind::Float), float_(f) {}
    Value(double f) : kind_(Kind::Float), float_(f) {}
    Value(const char* s) : kind_(Kind::Text), text_(s) {}
    Value(std::string s) : kind_(Kind::Text), text_(std::move(s)) {}
    Value(std::string_view s) : kind_(Kind::Text), text_(s) {}

    static Value List(std::initializer_list<Value> items = {});
    static Value Record(std::initializer_list<std::pair<std::string_view, Value>> entries = {});
    // Built whole by a reader: a list of these items; a record of these entries, whose keys
    // the caller has made distinct (one key per item, in the order they are to be kept).
    static Value ListOf(std::vector<Value> items);
    static Value RecordOf(std::vector<std::string> keys, std::vector<Value> items);

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsNumber() const {
        return kind_ == Kind::Integer || kind_ == Kind::Unsigned || kind_ == Kind::Float;
    }
    bool IsText() const { return kind_ == Kind::Text; }
    bool IsList() const { return kind_ == Kind::List; }
    bool IsRecord() const { return kind_ == Kind::Record; }

    // Each of these assumes the kind it reads.
    bool AsBool() const { return bool_; }
    const std::string& AsText() const { return text_; }
    double AsNumber() const;

    // An integer number that fits T; false for any other value (a float, a text, 2^32 for int).
    template <std::integral T>
    bool ToInteger(T& out) const {
        if (kind_ == Kind::Unsigned && std::in_range<T>(unsigned_)) {
            out = static_cast<T>(unsigned_);
            return true;
        }
        if (kind_ == Kind::Integer && std::in_range<T>(int_)) {
            out = static_cast<T>(int_);
            return true;
        }
        return false;
    }
    // A finite number that fits a float (or a double); false otherwise.
    bool ToFloat(float& out) const;
    bool ToFloat(double& out) const;

    // Lists, and the values of a record's entries in their order.
    std::size_t size() const { return items_.size(); }
    const Value& operator[](std::size_t i) const { return items_[i]; }
    const std::vector<Value>& items() const { return items_; }
    void Push(Value v);  // a null becomes an empty list first

    // Records: entries keep the order they were set in.
    const std::string& KeyAt(std::size_t i) const { return keys_[i]; }
    const Value* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // Sets an entry, replacing one of the same key; a null becomes an empty record first.
    void Set(std::string_view key, Value v);

    // Numbers compare by value whatever their kind (3 equals 3.0); records by their entries.
    bool operator==(const Value& other) const;

private:
    Kind kind_ = Kind::Null;
    union {
        bool bool_;
        std::int64_t int_ = 0;
        std::uint64_t unsigned_;
        double float_;
    };
    std::string text_;
    std::vector<Value> items_;
    std::vector<std::string> keys_;  // a record's, one per entry of items_
};

// The value as content writes it, and the start of that (at most about 60 characters) for
// error messages. Written by the loaders' text form, without recursion.
std::string ValueText(const Value& value);
std::string ValueExcerpt(const Value& value);

}  // namespace seabed
