/*
 * Sorts a path from outside into this computer, the network or elsewhere without touching the
 * file: by its text first, then, for a local drive letter, by the kind of drive Windows reports
 * for the drive's root.
 */
#include "platform/picture/picture_place.h"

#include <windows.h>

#include "core/picture/chat_pictures.h"
#include "platform/text_conversion.h"

namespace cp {

PicturePlace placeOfPicture(const std::wstring& path) {
    switch (picturePathKind(utf8FromWide(path))) {
        case PicturePathKind::network:
            return PicturePlace::network;
        case PicturePathKind::unusable:
            return PicturePlace::elsewhere;
        case PicturePathKind::localDrive:
            break;
    }
    // For C:\cache\a.png the root asked of is C:\, built from the drive letter alone.
    const wchar_t root[] = {path[0], L':', L'\\', L'\0'};
    switch (GetDriveTypeW(root)) {
        case DRIVE_FIXED:
        case DRIVE_REMOVABLE:
            return PicturePlace::thisComputer;
        case DRIVE_REMOTE:
            return PicturePlace::network;
        // A CD drive, a RAM disk, an unknown drive or a letter with no drive all land here.
        default:
            return PicturePlace::elsewhere;
    }
}

}  // namespace cp
