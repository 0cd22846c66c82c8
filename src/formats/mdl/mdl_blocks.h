#pragma once

// The readers of the MDL block kinds, called by ReadMdlText once the block's
// keyword is consumed. Each reads through the block's closing brace; records
// come back by value and tracks go straight into the model's Controllers, in
// the order the text holds them.
//
// Defaults of fields a block leaves out ("not given" markers):
//   Bone/Helper   ObjectId, GeosetId, GeosetAnimId, Parent, tracks -1
//   Light         AttenuationStart/End, Intensity, AmbIntensity 0; Color and
//                 AmbColor 1 each (what MDX stores); LightType 0; static
//                 flags true
//   Attachment    AttachmentID -1
//   ParticleEmitter  EmissionRate, Longitude, Latitude, LifeSpan -1;
//                 Gravity, InitVelocity -1000000; EmitterUsesTGA
//   ParticleEmitter2 Speed, Latitude, Gravity, LifeSpan, EmissionRate,
//                 TailLength, Time -1000000; Variation -1; Width, Length 0;
//                 Blend; Rows, Columns 1; Head; TextureID 0; PriorityPlane 0
//                 (0 is the none MDX stores; -1 is a value like any other)
//   RibbonEmitter HeightAbove, HeightBelow, Gravity -1000000; Alpha, LifeSpan
//                 -1; TextureSlot, EmissionRate -1; Rows, Columns 1;
//                 MaterialID 0; Color 0
//   ParticleEmitterPopcorn  LifeSpan, EmissionRate, Speed 0; Color and Alpha
//                 1; ReplaceableId 0
//   Camera        FieldOfView -1; FarClip, NearClip -1000000
//   CollisionShape  Sphere; BoundsRadius -1
//   every node    ObjectId -1, Parent -1, every track -1
// A value-or-track property read as a track holds the track index as a
// float; a layer's or geoset anim's animated Alpha and TextureID hold the key
// count, and an animated geoset anim Color holds it in its first component.

#include <vector>

#include "formats/mdl/mdl_parser.h"
#include "model/model.h"

namespace tarkel {

// Section heads with a count ("Textures 4 { ... }"): the entries are kept as
// found; a count that disagrees is noted in `notices`.
void ReadSequences(MdlParser& parser, std::vector<ReadNotice>& notices);
void ReadGlobalSequences(MdlParser& parser, std::vector<ReadNotice>& notices);
void ReadTextures(MdlParser& parser, std::vector<ReadNotice>& notices);
void ReadMaterials(MdlParser& parser, std::vector<ReadNotice>& notices);
void ReadTextureAnims(MdlParser& parser, std::vector<ReadNotice>& notices);
void ReadPivotPoints(MdlParser& parser, std::vector<ReadNotice>& notices);
// "FaceFX "target" { Path "...", }" and "BindPose { Matrices n { {12 floats}, } }".
void ReadFaceEffect(MdlParser& parser);
void ReadBindPose(MdlParser& parser);

// Reads MinimumExtent, MaximumExtent or BoundsRadius into `extent`; false
// when `word` is none of them.
bool ReadExtentEntry(MdlParser& parser, TExtent& extent, std::string_view word);

// Notes a section or header count that disagrees with what was found.
void NoteCount(std::vector<ReadNotice>& notices, std::string_view section, int64_t announced,
               std::size_t found);

TGeoset ReadGeoset(MdlParser& parser);
TGeosetAnim ReadGeosetAnim(MdlParser& parser);

TBone ReadBone(MdlParser& parser);  // bones and helpers
TLight ReadLight(MdlParser& parser);
TAttachment ReadAttachment(MdlParser& parser);
TEventObject ReadEventObject(MdlParser& parser);
TCollisionShape ReadCollisionShape(MdlParser& parser);
TCamera ReadCamera(MdlParser& parser);

TParticleEmitter ReadParticleEmitter(MdlParser& parser);
TParticleEmitter2 ReadParticleEmitter2(MdlParser& parser);
TPopcornEmitter ReadPopcornEmitter(MdlParser& parser);
TRibbonEmitter ReadRibbonEmitter(MdlParser& parser);

}  // namespace tarkel
