#pragma once

// The skins of an imported M2 model: World of Warcraft keeps them as BLP2
// files beside the model, which Warcraft III cannot read. The import converts
// them to BLP1 in place and points skin textures at the files it finds.

#include <string>
#include <vector>

#include "model/model.h"

namespace tarkel::m2 {

// The files the skin conversion rewrites, each once: every file in the
// model's folder whose name matches the model's name + "*.blp", then the file
// in that folder named like each texture's bare file name.
std::vector<std::string> SkinFilesToConvert(const std::string& modelPath, const Model& model);

// Converts SkinFilesToConvert() from BLP2 to BLP1 (files that are not BLP2
// stay as they are); a BLP2 file that could not be converted is reported.
// Returns the files rewritten.
std::vector<std::string> ConvertSkins(const std::string& modelPath, const Model& model,
                                      std::vector<ReadNotice>& notices);

// Points every texture whose name mentions "skin" at the first file of the
// model's folder that matches the model's name + "*Skin" + a pattern: "*.blp",
// or, when the model has numbered skins (a bare name mentioning "skin" with a
// 2 or 3), "*1*.blp", "*2*.blp" or "*3*.blp" after the last of these digits
// the name holds ("*.blp" for a name with none). Names without a match stay.
void ResolveSkinNames(const std::string& modelPath, Model& model);

}  // namespace tarkel::m2
