/*
 * Builds the models the checker tests share: SoundModel is a small model meant to raise no
 * finding, and BrokenModels pairs each rule name with the place text its finding must carry and a
 * Break function that spoils one thing. Callers take a fresh SoundModel, run Break on it, and then
 * check or fix the result. AddNode and its emitter and ribbon wrappers append node records whose
 * object ids follow the pivot count, and give each new node its own pivot. Several cases reach the
 * bone's rotation track through RotationTrack, which is controller 0. TexturesMissing marks the
 * one case whose finding depends on the check context rather than on the model.
 */
#pragma once

// A sound model that breaks no rule, and one small breach of it per rule of
// the checker, with the place the finding must name.

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "edit/test_models.h"
#include "model/model.h"

namespace tarkel::testing {

// Start and end are stored as given, with no ordering check, so cases can build intervals such as
// "Walk" 3000..2000 that end before they start.
inline TSequence Sequence(std::string name, int32_t start, int32_t end) {
  TSequence sequence;
  sequence.Name = std::move(name);
  sequence.IntervalStart = start;
  sequence.IntervalEnd = end;
  return sequence;
}

// Only the geoset index is set; every other field keeps its default, so a case can point the
// animation at any geoset, existing or not.
inline TGeosetAnim AnimOf(int32_t geoset) {
  TGeosetAnim anim;
  anim.GeosetId = geoset;
  return anim;
}

// One box bound to bone "Root", a "Stand" sequence over frames 0-1000 and a
// linear rotation track of the bone with keys at 0 and 500.
inline Model SoundModel() {
  // Controllers[0], the index given to the bone's RotationTrack here, is also the index
  // RotationTrack below returns, so both name the same controller.
  Model model = BoxModel(1);
  model.Sequences.push_back(Sequence("Stand", 0, 1000));
  TController rotation(kLinear, 4);
  rotation.AppendKey({0, {0, 0, 0, 1}});
  // 0.70710677 is about sqrt(0.5), so the key has length 0.5 + 0.5 = 1. Both keys, at frames 0 and
  // 500, lie inside Stand's 0..1000 interval, and several cases later move them or refer to them
  // by frame.
  rotation.AppendKey({500, {0, 0, 0.70710677f, 0.70710677f}});
  model.Controllers.push_back(rotation);
  model.Bones[0].Node.RotationTrack = 0;
  return model;
}

// Appends a node record of a kind with the next object id and a pivot.
template <class Record>
Record& AddNode(Model& model, std::vector<Record>& records, std::string name) {
  // The new ObjectId is the pivot count before the push. On a model with one pivot, the first
  // added node gets id 1 and pivot 1, and the next gets id 2, which the parent-cycle case relies
  // on.
  Record record;
  record.Node.Name = std::move(name);
  record.Node.ObjectId = static_cast<int32_t>(model.PivotPoints.size());
  model.PivotPoints.push_back({0, 0, 0});
  records.push_back(record);
  // The returned reference points into the vector and becomes invalid at the next push into it, so
  // callers use it straight away.
  return records.back();
}

inline TParticleEmitter2& AddEmitter2(Model& model) {
  // One row, one column and texture 0 keep the new emitter from breaking the emitter rules, so
  // each case that uses it spoils exactly one field.
  TParticleEmitter2& emitter = AddNode(model, model.ParticleEmitters2, "Spark");
  emitter.Rows = 1;
  emitter.Columns = 1;
  emitter.TextureID = 0;
  emitter.FilterMode = kEmitterBlend;
  return emitter;
}

// As with the particle emitter, valid rows, columns and material 0 leave each ribbon case free to
// break exactly one of them.
inline TRibbonEmitter& AddRibbon(Model& model) {
  TRibbonEmitter& ribbon = AddNode(model, model.RibbonEmitters, "Trail");
  ribbon.Rows = 1;
  ribbon.Columns = 1;
  ribbon.MaterialID = 0;
  return ribbon;
}

inline TController& RotationTrack(Model& model) {
  return model.Controllers[0];
}

// Rule is the id the finding must carry. Place is the exact place text, and Break mutates a
// SoundModel copy in place.
struct BrokenModel {
  std::string Rule;
  std::string Place;
  std::function<void(Model&)> Break;
  bool TexturesMissing = false;  // the context finds no texture file
};

inline std::vector<BrokenModel> BrokenModels() {
  // The lambdas that need NaN capture it by copy with [=].
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  // The same 81-character name is written into the bone and into the expected place text, so the
  // two always match.
  const std::string longName(81, 'a');
  return {
      {"version-unknown", "model", [](Model& m) { m.FormatVersion = 700; }},
      {"version-field-mismatch", "geoset 0",
       [](Model& m) {
         m.Geosets[0].HasTangents = true;
         m.Geosets[0].Tangents.assign(32, 0);
       }},
      {"name-too-long", "bone \"" + longName + "\"",
       [=](Model& m) { m.Bones[0].Node.Name = longName; }},
      {"path-too-long", "texture 0", [](Model& m) { m.Textures[0].Image = std::string(261, 'p'); }},
      {"geoset-reference-broken", "geoset 0 triangle list 0 entry 2",
       [](Model& m) { m.Geosets[0].Faces[0][2] = 99; }},
      {"geoset-material-out-of-range", "geoset 0", [](Model& m) { m.Geosets[0].MaterialID = 5; }},
      {"layer-texture-out-of-range", "material 0 layer 0",
       [](Model& m) { m.Materials[0].Layers[0].TextureID = 3; }},
      {"layer-texture-animation-out-of-range", "material 0 layer 0",
       [](Model& m) { m.Materials[0].Layers[0].TVertexAnimId = 0; }},
      {"texture-track-value-out-of-range", "material 0 layer 0 texture id key at frame 200",
       [](Model& m) {
         // A stepped texture id track whose key at frame 200 holds 4, the key the place names. It
         // becomes controller 1, after the rotation track, and clearing TextureStatic makes the
         // layer use it.
         TController ids(kDontInterp, 1);
         ids.AppendKey({0, {0}});
         ids.AppendKey({200, {4}});
         m.Controllers.push_back(ids);
         m.Materials[0].Layers[0].TextureTrack = 1;
         m.Materials[0].Layers[0].TextureStatic = false;
       }},
      {"emitter-texture-out-of-range", "particle emitter 2 \"Spark\"",
       [](Model& m) { AddEmitter2(m).TextureID = 7; }},
      {"ribbon-material-out-of-range", "ribbon emitter \"Trail\"",
       [](Model& m) { AddRibbon(m).MaterialID = 2; }},
      {"geoset-animation-geoset-out-of-range", "geoset animation 0",
       [](Model& m) { m.GeosetAnims.push_back(AnimOf(3)); }},
      {"geoset-animation-duplicate", "geoset animation 1",
       [](Model& m) {
         // With no geoset animations beforehand these become animations 0 and 1, both for geoset
         // 0, and the finding falls on the second one.
         m.GeosetAnims.push_back(AnimOf(0));
         m.GeosetAnims.push_back(AnimOf(0));
       }},
      {"track-out-of-range", "bone \"Root\" translation",
       [](Model& m) { m.Bones[0].Node.TranslationTrack = 9; }},
      {"global-sequence-out-of-range", "bone \"Root\" rotation",
       [](Model& m) { RotationTrack(m).GlobalSeqId = 2; }},
      {"node-parent-out-of-range", "bone \"Root\"", [](Model& m) { m.Bones[0].Node.Parent = 5; }},
      {"node-parent-cycle", "helper \"B\"",
       [](Model& m) {
         // On a model with one pivot, A gets id 1 and B id 2, so A's parent 2 and B's parent 1
         // point at each other and close a cycle.
         AddNode(m, m.Helpers, "A").Node.Parent = 2;
         AddNode(m, m.Helpers, "B").Node.Parent = 1;
       }},
      {"node-id-duplicate", "helper \"Twin\"",
       [](Model& m) { AddNode(m, m.Helpers, "Twin").Node.ObjectId = 0; }},
      {"pivot-missing", "bone \"Root\"", [](Model& m) { m.PivotPoints.clear(); }},
      {"matrix-group-node-out-of-range", "geoset 0, matrix group 0",
       [](Model& m) { m.Geosets[0].Groups[0] = {4}; }},
      {"bone-geoset-out-of-range", "bone \"Root\"", [](Model& m) { m.Bones[0].GeosetId = 2; }},
      {"sequence-start-after-end", "sequence \"Walk\"",
       [](Model& m) { m.Sequences.push_back(Sequence("Walk", 3000, 2000)); }},
      {"sequence-zero-length", "sequence \"Spell\"",
       [](Model& m) { m.Sequences.push_back(Sequence("Spell", 3000, 3000)); }},
      {"sequence-overlap", "sequence \"Birth\"",
       [](Model& m) { m.Sequences.push_back(Sequence("Birth", 800, 1500)); }},
      {"sequence-name-duplicate", "sequence \"Stand\"",
       [](Model& m) { m.Sequences.push_back(Sequence("Stand", 2000, 3000)); }},
      {"keys-unsorted", "bone \"Root\" rotation key at frame 500",
       [](Model& m) { RotationTrack(m).SetFrame(0, 600); }},
      {"key-duplicate-frame", "bone \"Root\" rotation key at frame 0",
       [](Model& m) { RotationTrack(m).SetFrame(1, 0); }},
      {"key-value-not-finite", "bone \"Root\" rotation key at frame 0",
       [=](Model& m) { RotationTrack(m).Value(0)[0] = kNan; }},
      {"quaternion-not-unit", "bone \"Root\" rotation key at frame 500",
       [](Model& m) { RotationTrack(m).Value(1)[3] = 2; }},
      {"key-outside-sequences", "bone \"Root\" rotation key at frame 1500",
       [](Model& m) { RotationTrack(m).SetFrame(1, 1500); }},
      {"key-past-global-sequence", "bone \"Root\" rotation key at frame 500",
       [](Model& m) {
         // A 100-frame global sequence, index 0 when the list was empty, now drives the rotation
         // track, whose key at frame 500 lies past its end.
         m.GlobalSequences.push_back(100);
         RotationTrack(m).GlobalSeqId = 0;
       }},
      {"track-empty", "bone \"Root\" rotation", [](Model& m) { RotationTrack(m).EraseKeys(0, 2); }},
      {"track-unused", "track 1",
       [](Model& m) { m.Controllers.push_back(TController(kLinear, 3)); }},
      {"geoset-empty", "geoset 1", [](Model& m) { m.Geosets.push_back(TGeoset{}); }},
      {"geoset-no-triangles", "geoset 0", [](Model& m) { m.Geosets[0].Faces.clear(); }},
      {"triangle-list-incomplete", "geoset 0, triangle list 0",
       [](Model& m) { m.Geosets[0].Faces[0].push_back(0); }},
      {"vertex-not-finite", "geoset 0, vertex 3",
       [](Model& m) { m.Geosets[0].Vertices[3].y = std::numeric_limits<float>::infinity(); }},
      {"normal-not-finite", "geoset 0, vertex 2",
       [=](Model& m) { m.Geosets[0].Normals[2].x = kNan; }},
      {"texture-coordinate-not-finite", "geoset 0, vertex 1",
       [=](Model& m) { m.Geosets[0].TVertices[1].u = kNan; }},
      {"matrix-group-empty", "geoset 0, matrix group 1",
       [](Model& m) { m.Geosets[0].Groups.push_back({}); }},
      {"matrix-groups-too-many", "geoset 0",
       [](Model& m) { m.Geosets[0].Groups.resize(257, {0}); }},
      {"geoset-vertices-too-many", "geoset 0",
       [](Model& m) {
         // Every per-vertex array grows together to 65536 entries, so only the vertex count is
         // wrong and no size-mismatch rule fires as well.
         TGeoset& geoset = m.Geosets[0];
         geoset.Vertices.resize(65536);
         geoset.Normals.resize(65536, {0, 0, 1});
         geoset.TVertices.resize(65536);
         geoset.VertexGroup.resize(65536, 0);
       }},
      {"geoset-hd-data-size", "geoset 0",
       [](Model& m) {
         m.FormatVersion = 1000;
         m.Geosets[0].HasSkinWeights = true;
         m.Geosets[0].SkinWeights.assign(3, 0);
       }},
      {"triangle-degenerate", "geoset 0, triangle 1",
       [](Model& m) { m.Geosets[0].Faces[0][4] = m.Geosets[0].Faces[0][3]; }},
      {"vertex-unused", "geoset 0, vertex 8",
       [](Model& m) {
         // One vertex is appended with matching normal, coordinate and group entries, and no
         // triangle uses it. The place says vertex 8, so the box has vertices 0 to 7 before this
         // step.
         TGeoset& geoset = m.Geosets[0];
         geoset.Vertices.push_back({0, 0, 0});
         geoset.Normals.push_back({0, 0, 1});
         geoset.TVertices.push_back({0, 0});
         geoset.VertexGroup.push_back(0);
       }},
      {"nodes-too-many", "model",
       [](Model& m) {
         // Adds 256 helpers on top of the existing nodes, each with its own id and pivot.
         for (int i = 0; i < 256; ++i) AddNode(m, m.Helpers, "Helper" + std::to_string(i));
       }},
      {"origin-ref-missing", "attachments",
       [](Model& m) { m.Sequences.push_back(Sequence("Walk", 2000, 3000)); }},
      {"attachment-name-duplicate", "attachment \"Hand\"",
       [](Model& m) {
         // Two attachments with the same name get distinct ids and pivots, so the only fault is
         // the repeated name.
         AddNode(m, m.Attachments, "Hand");
         AddNode(m, m.Attachments, "Hand");
       }},
      {"event-object-name-malformed", "event object \"Boom\"",
       [](Model& m) { AddNode(m, m.EventObjects, "Boom"); }},
      {"collision-shape-vertices", "collision shape \"Box\"",
       [](Model& m) {
         // Replaces the shape's vertex list with a single point.
         AddNode(m, m.CollisionShapes, "Box").Vertices = {{0, 0, 0}};
       }},
      {"light-type-unknown", "light \"Lamp\"",
       [](Model& m) { AddNode(m, m.Lights, "Lamp").LightType = 9; }},
      {"emitter2-rows-columns-zero", "particle emitter 2 \"Spark\"",
       [](Model& m) { AddEmitter2(m).Rows = 0; }},
      {"ribbon-rows-columns-zero", "ribbon emitter \"Trail\"",
       [](Model& m) { AddRibbon(m).Columns = 0; }},
      {"squirt-without-animated-emission", "particle emitter 2 \"Spark\"",
       [](Model& m) { AddEmitter2(m).Squirt = true; }},
      {"material-no-layers", "material 0", [](Model& m) { m.Materials[0].Layers.clear(); }},
      {"layer-filter-mode-unknown", "material 0 layer 0",
       [](Model& m) { m.Materials[0].Layers[0].FilterMode = 0; }},
      {"texture-missing", "texture 0 \"Textures\\Box.blp\"", [](Model&) {}, true},
      {"texture-replaceable-with-path", "texture 0 \"Textures\\Box.blp\"",
       [](Model& m) { m.Textures[0].ReplaceableId = 1; }},
      {"texture-path-empty", "texture 1 \"\"", [](Model& m) { m.Textures.push_back({}); }},
      {"texture-unused", "texture 1 \"Textures\\Other.blp\"",
       [](Model& m) { m.Textures.push_back({"Textures\\Other.blp"}); }},
      {"material-unused", "material 1", [](Model& m) { m.Materials.push_back(m.Materials[0]); }},
  };
}

}  // namespace tarkel::testing
