// Any bytes given to the 3DS reader: the mesh it returns is consistent.

#include "fuzz_support.h"
#include "imports/three_ds_mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace tarkel;
  const auto mesh = ParseThreeDs(fuzz::Bytes(data, size), "fuzz.3ds");
  if (!mesh) return 0;
  fuzz::Require(mesh->TVertices.size() == mesh->Vertices.size(),
                "texture coordinates that disagree with the points");
  fuzz::Require(mesh->Triangles.size() % 3 == 0, "a triangle list of a broken length");
  for (const int32_t index : mesh->Triangles) {
    fuzz::Require(index >= 0 && static_cast<std::size_t>(index) < mesh->Vertices.size(),
                  "a triangle naming no point");
  }
  return 0;
}
