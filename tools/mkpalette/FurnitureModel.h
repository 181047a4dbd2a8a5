// A furniture model under construction: named parts of one colour each, made of boxes, cylinders
// and cones, in millimetres with the engine's axes (y up), standing on y = 0, centred in x and z,
// its front (seat, foot end, doors) towards -z.
#pragma once

#include "tools/mkmedia/Writer3ds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mkpalette {

struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

struct Vec {
    float x = 0;
    float y = 0;
    float z = 0;
};

class FurnitureModel {
public:
    // Each call adds to the part of that name, made with the colour on its first use.
    void Box(const std::string& part, Colour colour, Vec min, Vec max);
    // An upright cylinder (or cone when the radii differ) on the circle round (x, z), closed at
    // both ends unless a radius is 0.
    void Cylinder(const std::string& part, Colour colour, float x, float z, float r0, float r1, float y0, float y1,
                  int sides = 20);
    // A cylinder lying along x from x0 to x1 round (y, z).
    void Bar(const std::string& part, Colour colour, float y, float z, float r, float x0, float x1, int sides = 12);

    // The part lights itself in its own colour (a lamp's diffuser or bulb): unlit by the room
    // it would draw dark, seen from the side its own light does not reach.
    void Glow(const std::string& part) { glowing.push_back(part); }
    // The shadow plane the model's material file asks for: 0 none, 1 rectangular, 2 round.
    void SetShadow(int kind) { shadow = kind; }

    [[nodiscard]] const std::vector<mkmedia::Mesh3ds>& Parts() const { return parts; }
    [[nodiscard]] const std::vector<std::string>& GlowingParts() const { return glowing; }
    [[nodiscard]] int Shadow() const { return shadow; }

private:
    mkmedia::Mesh3ds& Part(const std::string& name, Colour colour);
    std::vector<mkmedia::Mesh3ds> parts;
    std::vector<std::string> glowing;
    int shadow = 1;
};

}  // namespace mkpalette
