// Lengths as the three programs pass them: millimetres in host texts, cabinet records and dialogs,
// scene units of 100 mm in the 3D engine, plan units of 20 mm in the plan editor's movie and the
// plan records' "xpos", "width", "length" and "thick"; the laying editor's canvas pixels, whose
// millimetres per pixel each canvas sets for itself.
#pragma once

#include <concepts>
#include <type_traits>

namespace protocol {

inline constexpr double kSceneUnitsPerMm = 0.01;
inline constexpr double kMmPerSceneUnit = 100.0;
inline constexpr double kPlanUnitsPerMm = 0.05;
inline constexpr double kMmPerPlanUnit = 20.0;
inline constexpr double kSceneUnitsPerPlanUnit = 0.2;
inline constexpr double kPlanUnitsPerSceneUnit = 5.0;

// Each conversion is one product in the type it is given: a float stays a float (the engine's
// vectors too, component by component), a double a double, and a whole number is taken as a
// double. So `MmToScene(size)` is `size * 0.01f` for a float size, and a float that must be
// widened first, as in `x * 100.0`, is written `SceneToMm<double>(x)`.
template <typename T>
concept Length = std::integral<T> || std::floating_point<T>
                 || (!std::is_arithmetic_v<T> && requires(const T& v) { v * 1.0f; });

namespace detail {
template <typename T>
constexpr auto Times(const T& value, double factor)
{
    if constexpr (std::integral<T>)
        return static_cast<double>(value) * factor;
    else if constexpr (std::floating_point<T>)
        return value * static_cast<T>(factor);
    else
        return value * static_cast<float>(factor);
}
}  // namespace detail

template <Length T>
[[nodiscard]] constexpr auto MmToScene(const T& mm) { return detail::Times(mm, kSceneUnitsPerMm); }

template <Length T>
[[nodiscard]] constexpr auto SceneToMm(const T& scene) { return detail::Times(scene, kMmPerSceneUnit); }

template <Length T>
[[nodiscard]] constexpr auto MmToPlanUnits(const T& mm) { return detail::Times(mm, kPlanUnitsPerMm); }

template <Length T>
[[nodiscard]] constexpr auto PlanUnitsToMm(const T& units) { return detail::Times(units, kMmPerPlanUnit); }

template <Length T>
[[nodiscard]] constexpr auto PlanUnitsToScene(const T& units) { return detail::Times(units, kSceneUnitsPerPlanUnit); }

template <Length T>
[[nodiscard]] constexpr auto SceneToPlanUnits(const T& scene) { return detail::Times(scene, kPlanUnitsPerSceneUnit); }

// The canvas scale is the caller's (a scene being made or read has its own before the canvas
// takes it), so it is given; the quotient or product is taken in the type the two operands give
// together, as written out by hand: an int or float length at a float scale stays a float.
template <Length T, std::floating_point S>
[[nodiscard]] constexpr auto MmToPixels(const T& mm, S mmPerPixel) { return mm / mmPerPixel; }

template <Length T, std::floating_point S>
[[nodiscard]] constexpr auto PixelsToMm(const T& pixels, S mmPerPixel) { return pixels * mmPerPixel; }

}  // namespace protocol
