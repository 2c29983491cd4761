// A POS items answer read straight from its text: simdjson parses it into its compact document
// and the items are read from that with the same rules as from the JSON tree (PosItemRead.h).
// Compiled on its own, so that only this file pays for simdjson's header.
#include "restaurant/models/PosItem.h"

#include "restaurant/models/PosItemRead.h"

#include <simdjson.h>

#include <utility>
#include <vector>

namespace {

using quenmora::wire::Json;
using quenmora::wire::JsonKind;

using Fields = std::vector<std::pair<std::string_view, simdjson::dom::element>>;

// An element's object or array by value (a loop over the result of value_unsafe() would outlive
// the temporary that holds it); only called after the element's kind was checked.
simdjson::dom::object objectOf(simdjson::dom::element e)
{
    simdjson::dom::object object;
    if (e.get_object().get(object) != simdjson::SUCCESS)
        return {};
    return object;
}

simdjson::dom::array arrayOf(simdjson::dom::element e)
{
    simdjson::dom::array array;
    if (e.get_array().get(array) != simdjson::SUCCESS)
        return {};
    return array;
}

// The view of a simdjson document value. An object may come with its fields listed once
// (an item, whose keys are looked up some forty times), else each look-up walks the object.
class DomRef {
public:
    DomRef(simdjson::dom::element e, const Fields *fields = nullptr) : m_e(e), m_fields(fields) {}

    JsonKind kind() const
    {
        switch (m_e.type()) {
        case simdjson::dom::element_type::ARRAY:
            return JsonKind::list;
        case simdjson::dom::element_type::OBJECT:
            return JsonKind::object;
        case simdjson::dom::element_type::INT64:
            return JsonKind::integer;
        case simdjson::dom::element_type::UINT64:
            return JsonKind::unsignedInteger;
        case simdjson::dom::element_type::DOUBLE:
            return JsonKind::real;
        case simdjson::dom::element_type::STRING:
            return JsonKind::string;
        case simdjson::dom::element_type::BOOL:
            return JsonKind::boolean;
        case simdjson::dom::element_type::NULL_VALUE:
            break;
        }
        return JsonKind::null;
    }
    bool boolean() const { return m_e.get_bool().value_unsafe(); }
    std::int64_t int64() const { return m_e.get_int64().value_unsafe(); }
    std::uint64_t uint64() const { return m_e.get_uint64().value_unsafe(); }
    double real() const { return m_e.get_double().value_unsafe(); }
    std::string_view string() const { return m_e.get_string().value_unsafe(); }
    // The last value of a repeated key, as the JSON tree keeps it.
    std::optional<DomRef> member(std::string_view key) const
    {
        if (m_fields) {
            for (auto it = m_fields->crbegin(); it != m_fields->crend(); ++it) {
                if (it->first == key)
                    return DomRef(it->second);
            }
            return std::nullopt;
        }
        std::optional<DomRef> found;
        for (const simdjson::dom::key_value_pair field : objectOf(m_e)) {
            if (field.key == key)
                found = DomRef(field.value);
        }
        return found;
    }
    template <class F>
    void forEach(F f) const
    {
        for (const simdjson::dom::element e : arrayOf(m_e))
            f(DomRef(e));
    }
    std::size_t size() const { return arrayOf(m_e).size(); }
    simdjson::dom::element element() const { return m_e; }
    // Rare (a list or an object read as text): the tree's own text of the value.
    std::string dump() const { return tree(m_e).dump(); }

private:
    static Json tree(simdjson::dom::element e)
    {
        switch (e.type()) {
        case simdjson::dom::element_type::ARRAY: {
            Json out = Json::array();
            for (const simdjson::dom::element v : arrayOf(e))
                out.push_back(tree(v));
            return out;
        }
        case simdjson::dom::element_type::OBJECT: {
            Json out = Json::object();
            for (const simdjson::dom::key_value_pair field : objectOf(e))
                out[std::string(field.key)] = tree(field.value);
            return out;
        }
        case simdjson::dom::element_type::INT64:
            return Json(e.get_int64().value_unsafe());
        case simdjson::dom::element_type::UINT64:
            return Json(e.get_uint64().value_unsafe());
        case simdjson::dom::element_type::DOUBLE:
            return Json(e.get_double().value_unsafe());
        case simdjson::dom::element_type::STRING:
            return Json(std::string(e.get_string().value_unsafe()));
        case simdjson::dom::element_type::BOOL:
            return Json(e.get_bool().value_unsafe());
        case simdjson::dom::element_type::NULL_VALUE:
            break;
        }
        return Json(nullptr);
    }

    simdjson::dom::element m_e;
    const Fields *m_fields;
};

// Catalogue answers nest a few levels; anything deeper is left to the tree reader, which knows
// the depth limit of answers.
constexpr std::size_t readDepth = 64;

}  // namespace

std::optional<PosItemsAnswer> PosItem::readItemsAnswer(std::string_view text, const QString &photoOrigin)
{
    namespace rules = quenmora::wire::rules;
    // The parser's buffers live as long as this read: a large answer leaves nothing behind.
    simdjson::dom::parser parser;
    if (parser.allocate(text.size(), readDepth) != simdjson::SUCCESS)
        return std::nullopt;
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS)
        return std::nullopt;
    const DomRef answer(root);
    if (answer.kind() != JsonKind::object)
        return std::nullopt;

    PosItemsAnswer out;
    const std::optional<DomRef> status = rules::present(answer, "status");
    out.statusTrue = status && status->kind() == JsonKind::boolean && status->boolean();
    if (!out.statusTrue)
        return out;
    const std::optional<DomRef> list = rules::firstPresent(answer, {"menu_items", "items", "data"});
    if (!list || list->kind() != JsonKind::list || list->size() == 0)
        return out;
    QList<PosItem> items;
    items.reserve(qsizetype(list->size()));
    Fields fields;
    list->forEach([&](const DomRef &entry) {
        if (entry.kind() != JsonKind::object)
            throw quenmora::wire::ParseError("list entry is not an object: " + entry.dump());
        fields.clear();
        for (const simdjson::dom::key_value_pair field : objectOf(entry.element()))
            fields.emplace_back(field.key, field.value);
        items.append(quenmora::posread::item(DomRef(entry.element(), &fields), photoOrigin));
    });
    out.items = std::move(items);
    return out;
}
