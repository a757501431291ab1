#pragma once
// How the map view draws the map: 2D or 3D, at full or half size.

enum class ViewMode : int {
    Normal2D = 0,
    Half2D = 1,
    Normal3D = 2,
    Half3D = 3,
};

constexpr bool IsHalfSize(ViewMode m) {
    return m == ViewMode::Half2D || m == ViewMode::Half3D;
}
constexpr bool Is3D(ViewMode m) {
    return m == ViewMode::Normal3D || m == ViewMode::Half3D;
}
