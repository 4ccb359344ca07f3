#pragma once
// Materials are shared assets named in content; components hold references to them and set
// properties by name, as shaders know them ("_Color" main colour, "_MainTex" main texture).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ref.hpp"
#include "platform/types.hpp"

namespace seabed {

class Material final : public Object {
public:
    std::string name;
    Color color;                // "_Color"
    std::string texture;        // procedural texture name, "" for none
    Vec2 mainTextureOffset{0};  // "_MainTex" offset
    Vec2 mainTextureScale{1};
    bool transparent = false;
    bool unlit = false;
    bool vertexColors = false;

    void SetColor(std::string_view property, const Color& c);
    Color GetColor(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const Vec2& offset);
    Vec2 GetTextureOffset(std::string_view property) const;

    template <class V>
    void Reflect(V& v) {
        v.field("color", color);
        v.field("texture", texture);
        v.field("offset", mainTextureOffset);
        v.field("scale", mainTextureScale);
        v.field("transparent", transparent);
        v.field("unlit", unlit);
        v.field("vertexColors", vertexColors);
    }

private:
    // Colours under other property names, kept so content can set and read them back.
    std::vector<std::pair<std::string, Color>> extraColors_;
};

}  // namespace seabed
