// Where a picture's path from outside leads (a chat program's copied message names its cached
// pictures by path), before anything touches it: even asking for a network file's attributes
// makes Windows answer the server with the user's logon.
#pragma once

#include <string>

namespace cp {

enum class PicturePlace {
    // A file on a fixed or removable disk of this computer: it may be opened.
    thisComputer,
    // A network share, by a UNC path, a file: URL with a host or a mapped network drive: never
    // opened.
    network,
    // A path no picture file has (a device, a relative path, a name Windows refuses, a drive
    // that is no disk): never opened.
    elsewhere,
};

// The path as its text says (core/picture/chat_pictures.h), then, for a drive letter, as
// GetDriveTypeW says of the drive's root.
PicturePlace placeOfPicture(const std::wstring& path);

}  // namespace cp
