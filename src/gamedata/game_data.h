#pragma once

// The user's game data: folders and MPQ archives (the game's data files,
// maps) searched for textures after the model's own folder. A source that
// cannot be used is left out and named in Problems(); the others still work.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/read_outcome.h"
#include "textures/texture_sources.h"

namespace tarkel {

class GameData {
 public:
  // `paths` in load order (data_source_list.h): a later source overrides an
  // earlier one, as War3Patch.mpq overrides war3.mpq. A folder holding the
  // game's archives stands for them (game_folder.h); any other folder is an
  // extracted tree; a file is an MPQ archive or a map.
  static GameData Open(std::span<const std::string> paths);

  // One error per source left out, naming it.
  const std::vector<FormatError>& Problems() const { return problems_; }
  // The sources as a lookup asks them: the overriding one first.
  TextureSearch SearchOrder() const;

 private:
  std::vector<std::unique_ptr<TextureSource>> sources_;  // in load order
  std::vector<FormatError> problems_;
};

}  // namespace tarkel
