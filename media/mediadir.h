#pragma once
#include <QString>

// The one fixed folder that holds the pictures, their texts and the sounds.
// On Windows it is c:\locker\; elsewhere it lives in the user's data folder
// (~/.local/share/chalkpad/locker/ on Linux). Always ends in a separator.
QString mediaDirectory();

// The folder followed directly by the file name.
QString mediaPath(const QString &fileName);
