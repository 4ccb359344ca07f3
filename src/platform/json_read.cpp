/*
 * Loads JSON text and files within fixed limits, and converts between the library's tree and
 * Values. A file first passes ReadBoundedFile, which checks its size before making a buffer;
 * ReadJsonFile then parses it into a Json, while ReadContentFile parses straight into a Value and
 * throws on trouble. The parsers clear the error text on entry, so an empty one afterwards means
 * success. Values are printed by turning them into Json first, so both forms share one way of
 * writing.
 */
#include "platform/json_read.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <vector>

namespace seabed {

Json ParseJsonBounded(std::string_view text, std::string& error) {
    error.clear();
    if (text.size() > JsonLimits::kMaxFileBytes) {
        error = "larger than " + std::to_string(JsonLimits::kMaxFileBytes) + " bytes";
        return Json(Json::value_t::discarded);
    }
    // The parser itself keeps its nesting on the heap; the callback refuses what is too deep
    // or too big before any tree of it is built (a refused part is skipped, not stored).
    std::string problem;
    // The library passes the number of containers already open as the depth of a start event: the
    // outermost reports 0, so 64 levels pass and the 65th, reporting 64, is refused.
    const Json::parser_callback_t check = [&problem](int depth, Json::parse_event_t event,
                                                     Json& parsed) {
        // After the first problem everything else is refused too, so the message names the first
        // limit broken.
        if (!problem.empty()) return false;
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                if (depth >= JsonLimits::kMaxDepth) {
                    problem =
                        "nested deeper than " + std::to_string(JsonLimits::kMaxDepth) + " levels";
                    return false;
                }
                return true;
            case Json::parse_event_t::key:
            case Json::parse_event_t::value:
                // Keys arrive here as string values, so they obey the same length limit as texts.
                if (parsed.is_string() &&
                    parsed.get_ref<const std::string&>().size() > JsonLimits::kMaxStringBytes) {
                    problem = "a text longer than " + std::to_string(JsonLimits::kMaxStringBytes) +
                              " bytes";
                    return false;
                }
                return true;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                // Entries are counted when the container ends; in an object, repeated keys have
                // merged by then and count once.
                if (parsed.size() > JsonLimits::kMaxItems) {
                    problem = "a list or object of more than " +
                              std::to_string(JsonLimits::kMaxItems) + " entries";
                    return false;
                }
                return true;
        }
        return true;
    };
    Json doc = Json::parse(text.begin(), text.end(), check, /*allow_exceptions=*/false);
    // Checked before the document itself: refusing a part only drops it, so what remains could
    // pass for a complete document.
    if (!problem.empty()) {
        error = std::move(problem);
        return Json(Json::value_t::discarded);
    }
    if (doc.is_discarded()) error = "not valid JSON";
    return doc;
}

namespace {

// The whole file as text, refused when it is bigger than any content file may be.
JsonFile ReadBoundedFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    // Any failure to open counts as Missing and leaves the error text as it was; callers word that
    // case themselves.
    if (!in) return JsonFile::Missing;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure, so this must come before the cast to unsigned below.
    if (size < 0 || !in) {
        error = "cannot be read";
        return JsonFile::Broken;
    }
    if (static_cast<std::uint64_t>(size) > JsonLimits::kMaxFileBytes) {
        error = "larger than " + std::to_string(JsonLimits::kMaxFileBytes) + " bytes";
        return JsonFile::Broken;
    }
    text.assign(static_cast<std::size_t>(size), '\0');
    // A file that yields fewer bytes than measured fails here. An empty file passes and is later
    // refused by the parser.
    if (!in.read(text.data(), size)) {
        error = "cannot be read";
        return JsonFile::Broken;
    }
    return JsonFile::Read;
}

}  // namespace

JsonFile ReadJsonFile(const std::string& path, Json& out, std::string& error) {
    std::string text;
    if (const JsonFile read = ReadBoundedFile(path, text, error); read != JsonFile::Read)
        return read;
    // From here on the output is overwritten even on failure, with a discarded value; when the
    // file could not be read it stays untouched.
    out = ParseJsonBounded(text, error);
    return error.empty() ? JsonFile::Read : JsonFile::Broken;
}

Value ReadContentFile(const std::string& path) {
    std::string text, error;
    switch (ReadBoundedFile(path, text, error)) {
        case JsonFile::Missing:
            throw ContentError(path + ": cannot be read");
        case JsonFile::Broken:
            throw ContentError(path + ": " + error);
        case JsonFile::Read:
            break;
    }
    Value doc = ParseValueBounded(text, error);
    if (!error.empty()) throw ContentError(path + ": " + error);
    if (!doc.IsRecord()) throw ContentError(path + ": expected a JSON object at the top");
    return doc;
}

std::string JsonExcerpt(const Json& j) {
    // Written step by step with a stack of our own, and stopped as soon as enough is written.
    struct Level {
        // These iterators point into the caller's document, which is walked in place and not
        // copied.
        Json::const_iterator next, end;
        bool object, first;
    };
    std::vector<Level> levels;
    std::string out;
    const auto open = [&](const Json& value) {
        if (value.is_object() || value.is_array()) {
            out += value.is_object() ? '{' : '[';
            levels.push_back({value.cbegin(), value.cend(), value.is_object(), true});
        } else {
            // Bytes that are not valid UTF-8 are replaced; the default handler would throw while
            // an error message is being made.
            out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
        }
    };
    open(j);
    // The length is tested between items only, so one long text can overshoot and is cut below.
    while (!levels.empty() && out.size() < JsonLimits::kExcerptChars) {
        Level& level = levels.back();
        if (level.next == level.end) {
            out += level.object ? '}' : ']';
            levels.pop_back();
            continue;
        }
        if (!level.first) out += ',';
        level.first = false;
        // Moves on before the item is opened, so this level resumes at the next one once a nested
        // container is finished.
        const auto item = level.next++;
        if (level.object) {
            out += Json(item.key()).dump(-1, ' ', false, Json::error_handler_t::replace);
            out += ':';
        }
        open(*item);  // may grow `levels`: `level` is not used after this
    }
    // A text of 100 plain letters writes 102 characters with its quotes, is cut to 60 and gets the
    // dots; [1,2] is complete and stays as it is.
    if (out.size() > JsonLimits::kExcerptChars || !levels.empty()) {
        out.resize(std::min(out.size(), JsonLimits::kExcerptChars));
        out += "...";
    }
    return out;
}

// Whole numbers are accepted as well, booleans and numeric texts are not. The output is written
// only on success.
bool JsonToFloat(const Json& j, double& out) {
    if (!j.is_number()) return false;
    const double value = j.get<double>();
    if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

bool JsonToFloat(const Json& j, float& out) {
    double value = 0;
    // The range is tested while still a double, as narrowing a value beyond float is undefined:
    // 1e39 is refused, while 1e-50 passes and becomes 0.
    if (!JsonToFloat(j, value) || std::fabs(value) > FLT_MAX) return false;
    out = static_cast<float>(value);
    return true;
}

// Recurses once per nesting level, so it relies on the depth limit kept by the parser.
Value ValueFromJson(const Json& j) {
    switch (j.type()) {
        case Json::value_t::boolean:
            return j.get<bool>();
        case Json::value_t::number_integer:
            return j.get<std::int64_t>();
        // The parser stores 5 as unsigned and -5 as signed; keeping the two apart preserves values
        // above the signed 64-bit maximum.
        case Json::value_t::number_unsigned:
            return j.get<std::uint64_t>();
        case Json::value_t::number_float:
            return j.get<double>();
        case Json::value_t::string:
            return j.get_ref<const std::string&>();
        case Json::value_t::array: {
            Value list = Value::List();
            for (const auto& item : j) list.Push(ValueFromJson(item));
            return list;
        }
        case Json::value_t::object: {
            Value record = Value::Record();
            // The library's objects iterate in key order, which gives the record its sorted keys.
            for (auto it = j.begin(); it != j.end(); ++it) record.Set(it.key(), ValueFromJson(*it));
            return record;
        }
        // Null ends up here, as would a discarded or binary value.
        default:
            return nullptr;
    }
}

Json JsonFromValue(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null:
            return nullptr;
        case Value::Kind::Bool:
            return v.AsBool();
        case Value::Kind::Integer: {
            std::int64_t i = 0;
            v.ToInteger(i);
            return i;
        }
        case Value::Kind::Unsigned: {
            std::uint64_t u = 0;
            v.ToInteger(u);
            return u;
        }
        case Value::Kind::Float:
            return v.AsNumber();
        case Value::Kind::Text:
            return v.AsText();
        case Value::Kind::List: {
            Json list = Json::array();
            for (const Value& item : v.items()) list.push_back(JsonFromValue(item));
            return list;
        }
        case Value::Kind::Record: {
            Json record = Json::object();
            // Keys and items are paired by index; should a key occur twice, the later item
            // replaces the earlier.
            for (std::size_t i = 0; i < v.size(); ++i) record[v.KeyAt(i)] = JsonFromValue(v[i]);
            return record;
        }
    }
    return nullptr;
}

// Compact, on one line. A float that is not finite is written as null, since JSON has no form for
// it.
std::string ValueText(const Value& value) {
    return JsonFromValue(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Converts the whole value before cutting, so the cost follows its full size and not the
// excerpt's.
std::string ValueExcerpt(const Value& value) { return JsonExcerpt(JsonFromValue(value)); }

}  // namespace seabed
