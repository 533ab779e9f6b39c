#pragma once
// The application's options for add-ins: the colours of twelve screen
// elements, kept in the current profile's preferences, and the
// application's variables addressed by option enumerators of five kinds.
#include <vqApplicationOptions_d.h>
#include <OdCmColor.h>
#include <map>

class vqColor_o;

class vqApplicationOptions_o : public vqApplicationOptions_d
{
public:
  vqApplicationOptions_o();

  // A packed colour (red in bits 0-7, green 8-15, blue 16-23) as a colour:
  // 0 is the true colour black; a value equal to an index colour is that
  // index, any other one a true colour.
  static OdCmColor UnpackColor(unsigned int packed);

  int IsSame(vqApplicationOptions* other) override;
  int GetElementColor(vqElementColor_e element, vqColor** color) override;
  int SetElementColor(vqElementColor_e element, vqColor* color) override;
  int GetApplicationOptionBool(vqApplicationOptionBool_e option, bool* value,
                               vqGetApplicationOptionResult_e* result) override;
  int SetApplicationOptionBool(vqApplicationOptionBool_e option, bool value,
                               vqSetApplicationOptionResult_e* result) override;
  int GetApplicationOptionInt16(vqApplicationOptionInt16_e option, long* value,
                                vqGetApplicationOptionResult_e* result) override;
  int SetApplicationOptionInt16(vqApplicationOptionInt16_e option, long value,
                                vqSetApplicationOptionResult_e* result) override;
  int GetApplicationOptionInt32(vqApplicationOptionInt32_e option, long* value,
                                vqGetApplicationOptionResult_e* result) override;
  int SetApplicationOptionInt32(vqApplicationOptionInt32_e option, long value,
                                vqSetApplicationOptionResult_e* result) override;
  int GetApplicationOptionDouble(vqApplicationOptionDouble_e option, double* value,
                                 vqGetApplicationOptionResult_e* result) override;
  int SetApplicationOptionDouble(vqApplicationOptionDouble_e option, double value,
                                 vqSetApplicationOptionResult_e* result) override;
  int GetApplicationOptionString(vqApplicationOptionString_e option, QString* value,
                                 vqGetApplicationOptionResult_e* result) override;
  int SetApplicationOptionString(vqApplicationOptionString_e option, QString const& value,
                                 vqSetApplicationOptionResult_e* result) override;

private:
  // One colour object per interface element, refreshed on each reading: two
  // readings of one element hand out the same object, and readings don't
  // pile up objects.
  std::map<int, vqColor_o*> m_elementColors;
};
