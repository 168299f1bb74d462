#pragma once
// Calendar dates as the documents' world counts them: a TDateTime is a number of days since
// 30 December 1899 00:00, with the fraction of a day as the time of day.

namespace quorvane {

using TDateTime = double;

struct DateTimeParts {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Builds the TDateTime of the given parts; false when they do not form a valid date and time
// (month 0, 31 April, hour 24, ...). Years 1 to 9999.
bool TryEncodeDateTime(const DateTimeParts& parts, TDateTime& result);

// Splits a TDateTime back into its parts, rounded to the nearest millisecond and then truncated
// to whole seconds. Values outside years 1 to 9999 give 30 December 1899 00:00.
DateTimeParts DecodeDateTime(TDateTime value);

}  // namespace quorvane
