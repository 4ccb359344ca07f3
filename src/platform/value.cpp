/*
 * Builds, looks up and compares values whose kind tag says which storage is live: the number
 * union, the text, or the items. A record is two parallel arrays, keys_[i] naming items_[i], so
 * whatever grows one must grow the other. Lookup and replacement scan the keys in order, which
 * keeps entry order but costs time linear in the record's size.
 */
#include "platform/value.hpp"

#include <cfloat>
#include <cmath>

namespace seabed {

Value Value::List(std::initializer_list<Value> items) {
    Value v;
    v.kind_ = Kind::List;
    v.items_.assign(items.begin(), items.end());
    return v;
}

Value Value::Record(std::initializer_list<std::pair<std::string_view, Value>> entries) {
    Value v;
    v.kind_ = Kind::Record;
    // Going through Set means a repeated key keeps its first position and takes its last value.
    for (const auto& [key, value] : entries) v.Set(key, value);
    return v;
}

Value Value::ListOf(std::vector<Value> items) {
    Value v;
    v.kind_ = Kind::List;
    v.items_ = std::move(items);
    return v;
}

Value Value::RecordOf(std::vector<std::string> keys, std::vector<Value> items) {
    Value v;
    v.kind_ = Kind::Record;
    v.keys_ = std::move(keys);
    v.items_ = std::move(items);
    v.items_.resize(v.keys_.size());  // a key without its value reads as null
    return v;
}

double Value::AsNumber() const {
    switch (kind_) {
        case Kind::Integer:
            return static_cast<double>(int_);
        case Kind::Unsigned:
            return static_cast<double>(unsigned_);
        case Kind::Float:
            return float_;
        default:
            return 0;
    }
}

// On failure `out` keeps its old value; NaN and infinities fail.
bool Value::ToFloat(double& out) const {
    if (!IsNumber()) return false;
    const double value = AsNumber();
    if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

bool Value::ToFloat(float& out) const {
    double value = 0;
    // The range is checked before narrowing: 1e39 is refused, while 0.1 passes and is rounded to
    // the nearest float.
    if (!ToFloat(value) || std::fabs(value) > FLT_MAX) return false;
    out = static_cast<float>(value);
    return true;
}

void Value::Push(Value v) {
    if (kind_ == Kind::Null) kind_ = Kind::List;
    items_.push_back(std::move(v));
}

// The pointer aims into items_, so a later Set or Push that adds an entry can invalidate it.
const Value* Value::Find(std::string_view key) const {
    if (kind_ != Kind::Record) return nullptr;
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return &items_[i];
    return nullptr;
}

void Value::Set(std::string_view key, Value v) {
    if (kind_ == Kind::Null) kind_ = Kind::Record;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) {
            items_[i] = std::move(v);
            return;
        }
    }
    keys_.emplace_back(key);
    items_.push_back(std::move(v));
}

bool Value::operator==(const Value& other) const {
    if (IsNumber() && other.IsNumber()) {
        // Same-kind integers skip the double conversion, which would make 2^53 and 2^53 + 1 equal.
        if (kind_ == other.kind_ && kind_ == Kind::Integer) return int_ == other.int_;
        if (kind_ == other.kind_ && kind_ == Kind::Unsigned) return unsigned_ == other.unsigned_;
        return AsNumber() == other.AsNumber();
    }
    if (kind_ != other.kind_) return false;
    switch (kind_) {
        case Kind::Null:
            return true;
        case Kind::Bool:
            return bool_ == other.bool_;
        case Kind::Text:
            return text_ == other.text_;
        case Kind::List:
            return items_ == other.items_;
        case Kind::Record:
            // With distinct keys, equal sizes plus every key found make order irrelevant: {a:1,
            // b:2} equals {b:2, a:1}.
            if (keys_.size() != other.keys_.size()) return false;
            for (std::size_t i = 0; i < keys_.size(); ++i) {
                const Value* theirs = other.Find(keys_[i]);
                if (!theirs || !(items_[i] == *theirs)) return false;
            }
            return true;
        default:
            return false;
    }
}

}  // namespace seabed
