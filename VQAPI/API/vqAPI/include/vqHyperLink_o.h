#pragma once
// vqHyperLink_o: a hyperlink value of the interface (type id 64): address,
// description and sub-location. Made for one result it has no parent and
// lives as long as the wrappers and objects that refer to it; nothing in it
// refers to the entity it was read from.
#include <vqHyperLink_d.h>
#include <CJxString.h>

class vqHyperLink_o : public vqHyperLink_d
{
public:
  // A link under parent holding the texts unchanged; with no parent, a
  // value freed with its last wrapper.
  vqHyperLink_o(vqObject* parent, CJxString const& address, CJxString const& description,
                CJxString const& subLocation, bool flag = false);

  CJxString const& GetAddress() const { return m_address; }
  CJxString const& GetDescription() const { return m_description; }
  CJxString const& GetSubLocation() const { return m_subLocation; }
  bool GetFlag() const { return m_flag; }

  int IsSame(vqHyperLink* other) override;
  int GetType(vqHyperLinkType_e* type) override;
  int get_Description(QString* description) override;
  int put_Description(QString const& description) override;
  int GetAsFileOrWebPage(QString* destination, QString* subLocation, bool* result) override;
  int SetFileOrWebPage(QString const& destination, QString const& subLocation) override;
  int GetAsPlaceInThisDrawing(QString* place, bool* result) override;
  int SetPlaceInThisDrawing(QString const& place) override;
  int GetAsEmailAddress(QString* address, QString* subject, bool* result) override;
  int SetEmailAddress(QString const& address, QString const& subject) override;
  int GetRawData(QString* address, QString* subLocation, QString* description) override;
  // Outside the interface: writes nothing.
  int GetVisibleString(QString*) { return 3; }

private:
  CJxString m_address;
  CJxString m_subLocation;
  CJxString m_description;
  bool m_flag;
};
