#pragma once

// Small MDX files of the Reforged versions, built byte by byte, for the tests
// of reading, writing, MDL and down-conversion: each holds every field its
// version adds, with bytes after string terminators and a track tag no
// version knows. The damaged ones each break one rule a reader must check.

#include <cstdint>
#include <string>

namespace tarkel::mdx_test::reforged {

// 900: a shader name, a layer with an emissive-gain track, geosets of LOD -1
// (tangents, no skin) and LOD 1 (skin, no tangents), a popcorn emitter with
// all six tracks, a face effect and a bind pose. 1000: fresnel values and
// tracks. 1100: a layer of six textures, one with id -1 and one with its own
// track. 1200: a light with a shadow intensity.
std::string File(int32_t version);

std::string BindPoseCountBeyondChunk();
std::string SkinOfWrongSize();
std::string TangentsOfWrongCount();
std::string HugeLayerTextureCount();
std::string ShortLayer();

}  // namespace tarkel::mdx_test::reforged
