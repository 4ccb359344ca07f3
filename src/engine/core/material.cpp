/*
 * Gives access to material values by property name. "_Color" and "_MainTex" map to the public
 * fields, so both ways of access see the same value; other colours live in a small list searched
 * in order.
 */
#include "platform/material.hpp"

#include "platform/log.hpp"

namespace seabed {

void Material::SetColor(std::string_view property, const Color& c) {
    if (property == "_Color") {
        color = c;
        return;
    }
    for (auto& [name, value] : extraColors_)
        if (name == property) {
            value = c;
            return;
        }
    // Reached only when the name is not in the list, so each name is held once.
    extraColors_.emplace_back(std::string(property), c);
}

Color Material::GetColor(std::string_view property) const {
    if (property == "_Color") return color;
    for (const auto& [name, value] : extraColors_)
        if (name == property) return value;
    // A colour that was never set reads as a default Color, without an error.
    return {};
}

void Material::SetTextureOffset(std::string_view property, const Vec2& offset) {
    if (property != "_MainTex") {
        log::Error("Material {}: no texture property {}", name, property);
        return;
    }
    mainTextureOffset = offset;
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
    return property == "_MainTex" ? mainTextureOffset : Vec2(0);
}

}  // namespace seabed
