// Nicknames inside a name: text in quotes or brackets, taken out before the name is split.
#pragma once

#include "ZelbranCoreExport.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelbran {

// A name with its nicknames taken out: Text is the name without them (and without one blank next to
// each), Nickname their texts joined by a blank ("Robert "Bobby" Kennedy" gives "Robert Kennedy" and
// "Bobby").
struct ZELBRAN_CORE_EXPORT NicknameCut {
  // Byte At of Text and the bytes after it, up to the next piece, stand at From of the name.
  struct Piece {
    size_t At = 0;
    size_t From = 0;
  };
  std::string Text;
  std::string Nickname;
  std::vector<Piece> Pieces;

  // Where byte `at` of Text stands in the name; `at` may be Text's size (the name's end, or where the
  // last piece runs on to).
  size_t InName(size_t at) const;
};

// Takes the nicknames out of `name`: text in straight or curly double quotes ("Bobby", “Bobby”,
// „Bobby“), in single quotes around whole words ('Bobby' but not the apostrophe of O'Brien), in
// parentheses or in brackets, anywhere but across a comma; the quotes and brackets go too. An opening quote or bracket
// without its closing one, or around nothing but blanks, is an ordinary character. False, and `cut`
// untouched, when the name holds no nickname; that answer is quick for a name with none of the
// opening characters. Straight double quotes around all that stands in front of the first comma group
// it and are no nickname.
ZELBRAN_CORE_EXPORT bool CutNicknames(std::string_view name, NicknameCut& cut);

}  // namespace zelbran
