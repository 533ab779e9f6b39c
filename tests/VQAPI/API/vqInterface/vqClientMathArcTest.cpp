// The elliptical arc's wrapper answers a zero radius or end angle and a null
// pointer of its real-valued getters with 0 before anything else, also once
// its object is gone; its start angle, a NaN radius and every setter and
// getter of the circular arc go on like any other call.
// Checked against the recording implementation objects: what reached them
// and what each call answered, on a live wrapper and on one whose object is
// gone.
#include "vqClientTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using ClientMathArcs = vqClientTest;

struct EarlyAnswer
{
  const char* name;
  const char* method;  // the operation the implementation would record
  bool elliptical;     // on the elliptical arc, else the circular one
  std::function<int(vqMathEllipArc_c*, vqMathCircArc_c*)> call;
  int live;            // the answer with the object there
  int gone;            // the answer once it is gone
  bool reaches;        // whether the live call reaches the implementation
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST_F(ClientMathArcs, EarlyAnswersOfTheEllipticalArc)
{
  const EarlyAnswer rows[] = {
    {"ellipse major radius 0", "put_MajorRadius", true, [](auto* e, auto*) { return e->put_MajorRadius(0.0); }, 0, 0,
     false},
    {"ellipse major radius -0", "put_MajorRadius", true, [](auto* e, auto*) { return e->put_MajorRadius(-0.0); }, 0, 0,
     false},
    {"ellipse minor radius 0", "put_MinorRadius", true, [](auto* e, auto*) { return e->put_MinorRadius(0.0); }, 0, 0,
     false},
    {"ellipse minor radius -0", "put_MinorRadius", true, [](auto* e, auto*) { return e->put_MinorRadius(-0.0); }, 0, 0,
     false},
    {"ellipse major radius NaN", "put_MajorRadius", true, [](auto* e, auto*) { return e->put_MajorRadius(kNaN); },
     kTestStatus, 2, true},
    {"ellipse minor radius 2.5", "put_MinorRadius", true, [](auto* e, auto*) { return e->put_MinorRadius(2.5); },
     kTestStatus, 2, true},
    {"ellipse end angle 0", "put_EndAngle", true, [](auto* e, auto*) { return e->put_EndAngle(0.0); }, 0, 0, false},
    {"ellipse end angle -0", "put_EndAngle", true, [](auto* e, auto*) { return e->put_EndAngle(-0.0); }, 0, 0, false},
    {"ellipse end angle 1.5", "put_EndAngle", true, [](auto* e, auto*) { return e->put_EndAngle(1.5); }, kTestStatus,
     2, true},
    {"ellipse start angle 0", "put_StartAngle", true, [](auto* e, auto*) { return e->put_StartAngle(0.0); },
     kTestStatus, 2, true},
    {"ellipse GetLength null", "GetLength", true, [](auto* e, auto*) { return e->GetLength(nullptr); }, 0, 0, false},
    {"ellipse get_StartAngle null", "get_StartAngle", true, [](auto* e, auto*) { return e->get_StartAngle(nullptr); },
     0, 0, false},
    {"ellipse get_EndAngle null", "get_EndAngle", true, [](auto* e, auto*) { return e->get_EndAngle(nullptr); }, 0, 0,
     false},
    {"ellipse get_MajorRadius null", "get_MajorRadius", true,
     [](auto* e, auto*) { return e->get_MajorRadius(nullptr); }, 0, 0, false},
    {"ellipse get_MinorRadius null", "get_MinorRadius", true,
     [](auto* e, auto*) { return e->get_MinorRadius(nullptr); }, 0, 0, false},
    {"ellipse get_MajorRadius", "get_MajorRadius", true,
     [](auto* e, auto*) {
       double r = 0;
       return e->get_MajorRadius(&r);
     },
     kTestStatus, 2, true},
    {"circle radius 0", "put_Radius", false, [](auto*, auto* c) { return c->put_Radius(0.0); }, kTestStatus, 2, true},
    {"circle end angle 0", "put_EndAngle", false, [](auto*, auto* c) { return c->put_EndAngle(0.0); }, kTestStatus, 2,
     true},
    {"circle get_Radius null", "get_Radius", false, [](auto*, auto* c) { return c->get_Radius(nullptr); }, kTestStatus,
     2, true},
    {"circle GetLength null", "GetLength", false, [](auto*, auto* c) { return c->GetLength(nullptr); }, kTestStatus, 2,
     true},
  };
  for (bool goneFirst : {false, true}) {
    for (EarlyAnswer const& r : rows) {
      SCOPED_TRACE(std::string(r.name) + (goneFirst ? ", object gone" : ""));
      vqObject* ellipse = nullptr;
      vqObject* circle = nullptr;
      auto* e = wrap<vqMathEllipArc_c>(vqMathEllipArcType, &ellipse);
      auto* c = wrap<vqMathCircArc_c>(vqMathCircArcType, &circle);
      vqTestLog::get().calls.clear();
      if (goneFirst) {
        delete ellipse;
        delete circle;
      }
      EXPECT_EQ(r.call(e, c), goneFirst ? r.gone : r.live);
      if (goneFirst)
        EXPECT_TRUE(vqTestLog::get().calls.empty());
      else
        EXPECT_EQ(vqTestLog::get().count(r.elliptical ? static_cast<void*>(ellipse) : static_cast<void*>(circle),
                                         r.method),
                  r.reaches ? 1 : 0);
      if (!goneFirst && r.reaches && std::string(r.method).rfind("put_", 0) == 0) {
        const vqTestCall* call =
          vqTestLog::get().last(r.elliptical ? static_cast<void*>(ellipse) : static_cast<void*>(circle), r.method);
        ASSERT_NE(call, nullptr);
        // the value as given: a NaN stays one, -0 keeps its sign
        const double v = call->args.at(0).real;
        if (std::string(r.name).find("NaN") != std::string::npos)
          EXPECT_TRUE(std::isnan(v));
        else if (std::string(r.name).find("-0") != std::string::npos)
          EXPECT_TRUE(v == 0.0 && std::signbit(v));
      }
    }
  }
}

// The math factory's distance refuses a missing operand at once, live or
// gone, and leaves both point out-pointers as the caller had them.
TEST_F(ClientMathArcs, DistanceRefusesANullOperandBeforeAnything)
{
  for (bool goneFirst : {false, true}) {
    for (int missing : {0, 1}) {
      SCOPED_TRACE(std::string("operand ") + std::to_string(missing + 1) + (goneFirst ? ", factory gone" : ""));
      vqObject* factory = nullptr;
      auto* u = wrap<vqMathUtility_c>(vqMathUtilityType, &factory);
      auto* p = wrap<vqMathPoint_c>(vqMathPointType);
      vqTestLog::get().calls.clear();
      if (goneFirst)
        delete factory;
      vqMathPoint_c* marker = p;  // any earlier value the call must not touch
      vqMathPoint_c* first = marker;
      vqMathPoint_c* second = marker;
      double distance = -1;
      EXPECT_EQ(u->Distance(missing == 0 ? nullptr : p, missing == 1 ? nullptr : p, &first, &second, &distance), 0);
      EXPECT_EQ(first, marker);
      EXPECT_EQ(second, marker);
      EXPECT_EQ(distance, -1);
      EXPECT_TRUE(vqTestLog::get().calls.empty());
    }
  }
  // Both operands there: the call goes through.
  vqObject* factory = nullptr;
  auto* u = wrap<vqMathUtility_c>(vqMathUtilityType, &factory);
  auto* p = wrap<vqMathPoint_c>(vqMathPointType);
  vqTestLog::get().calls.clear();
  vqMathPoint_c* first = nullptr;
  vqMathPoint_c* second = nullptr;
  double distance = 0;
  EXPECT_EQ(u->Distance(p, p, &first, &second, &distance), kTestStatus);
  EXPECT_EQ(vqTestLog::get().count(factory, "Distance"), 1);
  own(first);
  own(second);
}

} // namespace
