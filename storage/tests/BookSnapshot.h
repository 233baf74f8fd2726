#pragma once
// A book's records as comparable bytes: every record of the six lists by list and number (and
// split letter), encoded as the file keeps it; and of a book file on the disk, with its settings
// and comment, read through the file manager from a copy (the file may be open and locked).
#include <map>
#include <string>

#include "BookLists.h"

using TSnapshot = std::map<std::string, std::string>;

TSnapshot Snap(const TBookLists& L);
TSnapshot FileSnap(const std::string& Book);
