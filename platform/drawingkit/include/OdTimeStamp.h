/*
 * Keeps a point in time, or a length of time, as two unsigned integers: whole days and
 * milliseconds within the day. Ordering rests on one less-than test that looks at the day first,
 * and the other relational operators are derived from it. The compound operators assign the result
 * of + and -, so a change to those two carries over to them.
 */
#pragma once
// A moment or a duration: a Julian day number and the milliseconds since
// its midnight.
#include "OdTypes.h"

class ODKIT_API OdTimeStamp {
public:
  enum InitialValue { kInitZero = 1, kInitLocalTime = 2, kInitUniversalTime = 3 };
  OdTimeStamp() = default;
  explicit OdTimeStamp(InitialValue init);
  OdTimeStamp(OdUInt16 month, OdUInt16 day, OdUInt16 year, OdUInt16 hour, OdUInt16 minute, OdUInt16 second, OdUInt16 msec);

  void getDate(short& month, short& day, short& year) const;
  void setDate(short month, short day, short year);
  void getTime(short& hour, short& minute, short& second, short& msec) const;
  void setTime(short hour, short minute, short second, short msec);
  short month() const;
  short day() const;
  short year() const;

  OdUInt32 julianDay() const { return m_julianDay; }
  // Replaces the day and leaves the milliseconds alone, so the time of day survives a change of
  // date.
  void setJulianDay(OdUInt32 julianDay) { m_julianDay = julianDay; }
  OdUInt32 msecsPastMidnight() const { return m_msec; }
  void setMsecsPastMidnight(OdUInt32 msecs);
  // The Julian date as one number (day plus fraction of day), as drawings store it.
  double julianFraction() const;
  void setJulianFraction(double julianDate);
  // Seconds since 1970-01-01 00:00 (what time_t counts).
  OdInt64 unixTime() const;
  void setUnixTime(OdInt64 seconds);

  void setToZero() { m_julianDay = 0; m_msec = 0; }
  void getLocalTime();
  void getUniversalTime();
  void localToUniversal();
  void universalToLocal();

  bool operator==(const OdTimeStamp& o) const { return m_julianDay == o.m_julianDay && m_msec == o.m_msec; }
  bool operator!=(const OdTimeStamp& o) const { return !(*this == o); }
  // The milliseconds decide only between equal days, so they must stay below 86,400,000 for the
  // order to be true: day 10 with 86,400,000 ms sorts before day 11 with 0 ms, though both are the
  // same moment.
  bool operator<(const OdTimeStamp& o) const { return m_julianDay < o.m_julianDay || (m_julianDay == o.m_julianDay && m_msec < o.m_msec); }
  bool operator>(const OdTimeStamp& o) const { return o < *this; }
  bool operator<=(const OdTimeStamp& o) const { return !(o < *this); }
  bool operator>=(const OdTimeStamp& o) const { return !(*this < o); }
  OdTimeStamp operator+(const OdTimeStamp& o) const;
  OdTimeStamp operator-(const OdTimeStamp& o) const;
  OdTimeStamp& operator+=(const OdTimeStamp& o) { return *this = *this + o; }
  OdTimeStamp& operator-=(const OdTimeStamp& o) { return *this = *this - o; }

private:
  OdUInt32 m_julianDay = 0;
  OdUInt32 m_msec = 0;
};
