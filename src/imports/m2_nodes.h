#pragma once

// The animated parts of an M2 import besides geosets: texture animations,
// sequences and the extents that go with them, bones, attachments and cameras.
// Each appends to `model` and returns false (the fault kept in `file`) when
// the file is malformed.

#include "imports/m2_file.h"
#include "model/model.h"

namespace tarkel::m2 {

bool ReadTextureAnims(M2File& file, const M2Header& header, Model& model);

// Sequences from the animation records, then the geoset extents (each
// repeated once per sequence) and the model extent that encloses them.
bool ReadSequencesAndExtents(M2File& file, const M2Header& header, Model& model);

// Bones, then attachments; both take ObjectIds from one counter starting at 0
// and set their pivot points.
bool ReadBonesAndAttachments(M2File& file, const M2Header& header, Model& model);

bool ReadCameras(M2File& file, const M2Header& header, Model& model);

}  // namespace tarkel::m2
