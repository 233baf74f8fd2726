#pragma once
// The display format of every date picker: the regional short date picture (the one FormatDate
// uses), so that a picker shows a date as the worksheets do.
#include <QString>

#include <string>

// Day, month and year fields of a short date picture go over in the picker's spelling (the
// short date takes them in either case, a picker reads "m" as minutes); any other letter is
// quoted, since a picker would read it as a time field.
QString DatePickerFormat(const std::string& ShortDatePicture);
// The picture of the regional settings in force.
QString DatePickerFormat();
