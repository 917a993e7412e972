// The resource pictures kept between runs of the program, so that a fresh
// process reads a picture it needs instead of synthesising it again.
//
// Each picture is one file NAME.mqpicture in the cache folder: a header with
// the stamp of the build that made it (the program's version and a hash of
// the synthesis code) and of its name, its size and bytes per pixel, the packed pixel rows,
// and a checksum of everything before it. A file that is missing, cut short,
// of another build or whose checksum does not match is never used: the
// picture is made again and the file replaced by the program's safe save. A
// folder that cannot be written only means the picture is not kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/picture.h"

namespace mq::resources {

// $XDG_CACHE_HOME/marbeloquint, else $HOME/.cache/marbeloquint; empty (keep
// nothing) when neither is set.
std::filesystem::path ResourceCacheFolder();

// The stamp a kept picture of this build named `name` carries.
std::string KeptPictureStamp(std::string_view name);

// The file's bytes for `picture` under `stamp`, and the picture back from
// them when they are whole and carry `stamp` (else nothing).
template <class Picture>
std::vector<std::uint8_t> EncodeKeptPicture(const Picture& picture, std::string_view stamp);
template <class Picture>
std::optional<Picture> DecodeKeptPicture(std::span<const std::uint8_t> bytes, std::string_view stamp);

// The picture `name` as kept in `folder` by this build; when it is not there
// or not sound, `make()` and keep what it made (an empty folder keeps nothing).
template <class Picture>
Picture ReadOrMake(const std::filesystem::path& folder, std::string_view name, Picture (*make)());

}  // namespace mq::resources
