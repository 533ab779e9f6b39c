/*
 * Keeps a moment as a Julian day number and the milliseconds past its midnight, and converts it to
 * and from calendar dates, fractional days and Unix seconds. Clock readings and time zone shifts
 * go through setUnixTime, which works in whole seconds, so its callers add the milliseconds back
 * afterwards. Setting a date replaces the day, while setting a time may add days to it; the date
 * therefore has to be set first.
 */
#include "OdTimeStamp.h"
#include <cmath>
#include <ctime>
#include <sys/time.h>

namespace {
const OdUInt32 kMsecPerDay = 86400000u;
const OdInt64 kUnixEpochJulianDay = 2440588;

OdUInt32 julianDayOf(int year, int month, int day)
{
  // Years are counted from March, so January and February are months 10 and 11 of the year before
  // and the leap day falls at a year's end. For 1 January 1970, a is 1, y is 6769 and m is 10,
  // which gives day 2440588.
  const int a = (14 - month) / 12;
  const int y = year + 4800 - a;
  const int m = month + 12 * a - 3;
  return OdUInt32(day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
}

void dateOf(OdUInt32 jd, int& year, int& month, int& day)
{
  // The inverse of julianDayOf: b is the century, from 400-year cycles of 146097 days, d the year
  // within it, from 1461 days in four years, and m the month counted from March. m / 10 is 1 for
  // January and February alone and moves them into the next year.
  const OdInt64 a = OdInt64(jd) + 32044;
  const OdInt64 b = (4 * a + 3) / 146097;
  const OdInt64 c = a - 146097 * b / 4;
  const OdInt64 d = (4 * c + 3) / 1461;
  const OdInt64 e = c - 1461 * d / 4;
  const OdInt64 m = (5 * e + 2) / 153;
  day = int(e - (153 * m + 2) / 5 + 1);
  month = int(m + 3 - 12 * (m / 10));
  year = int(100 * b + d - 4800 + m / 10);
}

OdInt64 nowMsec()
{
  timeval tv;
  gettimeofday(&tv, nullptr);
  return OdInt64(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}

// Seconds east of UTC of the local time zone at that moment.
long localOffset(time_t t)
{
  tm local;
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}
} // namespace

OdTimeStamp::OdTimeStamp(InitialValue init)
{
  if (init == kInitLocalTime)
    getLocalTime();
  else if (init == kInitUniversalTime)
    getUniversalTime();
}

OdTimeStamp::OdTimeStamp(OdUInt16 month, OdUInt16 day, OdUInt16 year, OdUInt16 hour, OdUInt16 minute, OdUInt16 second,
                         OdUInt16 msec)
{
  setDate(short(month), short(day), short(year));
  setTime(short(hour), short(minute), short(second), short(msec));
}

void OdTimeStamp::getDate(short& month, short& day, short& year) const
{
  int y, m, d;
  dateOf(m_julianDay, y, m, d);
  month = short(m);
  day = short(d);
  year = short(y);
}

void OdTimeStamp::setDate(short month, short day, short year) { m_julianDay = julianDayOf(year, month, day); }

void OdTimeStamp::getTime(short& hour, short& minute, short& second, short& msec) const
{
  OdUInt32 t = m_msec;
  msec = short(t % 1000); t /= 1000;
  second = short(t % 60); t /= 60;
  minute = short(t % 60); t /= 60;
  hour = short(t);
}

void OdTimeStamp::setTime(short hour, short minute, short second, short msec)
{
  setMsecsPastMidnight(OdUInt32(((hour * 60 + minute) * 60 + second) * 1000 + msec));
}

short OdTimeStamp::month() const { short m, d, y; getDate(m, d, y); return m; }
short OdTimeStamp::day() const { short m, d, y; getDate(m, d, y); return d; }
short OdTimeStamp::year() const { short m, d, y; getDate(m, d, y); return y; }

void OdTimeStamp::setMsecsPastMidnight(OdUInt32 msecs)
{
  // Whole days are carried into the day already set: 90000000 moves it on by one and leaves
  // 3600000, one in the morning.
  m_julianDay += msecs / kMsecPerDay;
  m_msec = msecs % kMsecPerDay;
}

double OdTimeStamp::julianFraction() const { return double(m_julianDay) + double(m_msec) / double(kMsecPerDay); }

void OdTimeStamp::setJulianFraction(double julianDate)
{
  // Written as a negation so that NaN is caught too; the upper limit keeps the day within 32 bits.
  if (!(julianDate >= 0) || julianDate > 4.0e9) {
    setToZero();
    return;
  }
  double day = std::floor(julianDate);
  OdInt64 ms = std::llround((julianDate - day) * kMsecPerDay);
  // A fraction less than half a millisecond short of midnight rounds to 86400000, which must
  // become 0 of the next day.
  if (ms >= kMsecPerDay) { ms -= kMsecPerDay; day += 1; }
  m_julianDay = OdUInt32(day);
  m_msec = OdUInt32(ms);
}

OdInt64 OdTimeStamp::unixTime() const
{
  return (OdInt64(m_julianDay) - kUnixEpochJulianDay) * 86400 + m_msec / 1000;
}

void OdTimeStamp::setUnixTime(OdInt64 seconds)
{
  OdInt64 days = seconds / 86400;
  OdInt64 rest = seconds % 86400;
  // Division truncates toward zero, so -1 gives day 0 and rest -1; this turns it into day -1 and
  // second 86399.
  if (rest < 0) { rest += 86400; --days; }
  m_julianDay = OdUInt32(kUnixEpochJulianDay + days);
  m_msec = OdUInt32(rest * 1000);
}

void OdTimeStamp::getUniversalTime()
{
  const OdInt64 ms = nowMsec();
  setUnixTime(ms / 1000);
  m_msec += OdUInt32(ms % 1000);
}

void OdTimeStamp::getLocalTime()
{
  const OdInt64 ms = nowMsec();
  const time_t t = time_t(ms / 1000);
  setUnixTime(OdInt64(t) + localOffset(t));
  m_msec += OdUInt32(ms % 1000);
}

void OdTimeStamp::localToUniversal()
{
  const OdUInt32 msec = m_msec % 1000;
  const OdInt64 local = unixTime();
  setUnixTime(local - localOffset(time_t(local)));
  m_msec += msec;
}

void OdTimeStamp::universalToLocal()
{
  const OdUInt32 msec = m_msec % 1000;
  const OdInt64 utc = unixTime();
  setUnixTime(utc + localOffset(time_t(utc)));
  m_msec += msec;
}

OdTimeStamp OdTimeStamp::operator+(const OdTimeStamp& o) const
{
  OdTimeStamp r;
  OdUInt64 ms = OdUInt64(m_msec) + o.m_msec;
  r.m_julianDay = m_julianDay + o.m_julianDay + OdUInt32(ms / kMsecPerDay);
  r.m_msec = OdUInt32(ms % kMsecPerDay);
  return r;
}

OdTimeStamp OdTimeStamp::operator-(const OdTimeStamp& o) const
{
  OdTimeStamp r;
  // Taken as one signed count, so no borrow is needed: day 10 at 1000 less day 9 at 2000 is
  // 86399000. A negative difference becomes zero below, as the fields are unsigned.
  OdInt64 total = (OdInt64(m_julianDay) - OdInt64(o.m_julianDay)) * kMsecPerDay + (OdInt64(m_msec) - OdInt64(o.m_msec));
  if (total < 0)
    total = 0;
  r.m_julianDay = OdUInt32(total / kMsecPerDay);
  r.m_msec = OdUInt32(total % kMsecPerDay);
  return r;
}
