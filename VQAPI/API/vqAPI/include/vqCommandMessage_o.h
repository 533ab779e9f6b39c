#pragma once
// vqCommandMessage_o: the command-line messages and prompts of the
// automation interface (type id 20); a service object of the application.
// Each prompt method fills one prompt object, runs it (in the hidden prompt
// command this object registers when no command runs) and copies its
// answer out.
#include "vqKeyword.h"
#include <vqCommandMessage_d.h>
#include <CJxString.h>
#include <OdGePoint3d.h>
#include <OdResBuf.h>
#include <QList>

class CJxDatabase;
class CJxDocument;
class CJxUserIO;
class OdGePlane;
class vqPrompt;
class vqPromptForSelectionBase;
class vqSelectionManager_o;
class vqPromptFakeCommand;

class vqCommandMessage_o : public vqCommandMessage_d
{
public:
  explicit vqCommandMessage_o(vqObject* parent);
  ~vqCommandMessage_o() override;

  int IsSame(vqCommandMessage* other) override;
  // Writes the text as one line on the command line; 0, writing nothing,
  // when no document is active.
  int PrintLine(QString const& text) override;
  int GetLastError(vqRunCommandError_e* error) override;
  int AddTracker(vqTracker* tracker) override;
  int RemoveTracker(vqTracker* tracker) override;
  int get_PromptExplanation(QString* text) override;
  int put_PromptExplanation(QString const& text) override;
  int GetLastUserInput(QString* text) override;

  int PromptForInteger(QString const& prompt, long defaultValue, long* value, bool* result) override;
  int PromptForDouble(QString const& prompt, double defaultValue, double* value, bool* result) override;
  int PromptForDistance(QString const& prompt, double defaultValue, double* value, bool* result) override;
  int PromptForAngle(QString const& prompt, double defaultValue, double* value, bool* result) override;
  int PromptForOrientation(QString const& prompt, double defaultValue, double* value, bool* result) override;
  int PromptForFileName(QString const& prompt, QString* fileName, bool* result) override;
  int PromptForString(bool ignoreSpaces, QString const& prompt, QString const& defaultString, QString* resultString,
                      bool* result) override;
  int PromptForPoint(QString const& prompt, double* x, double* y, double* z, bool* result) override;
  int PromptForPoint2(QString const& prompt, bool showRubberLine, double baseX, double baseY, double baseZ,
                      double* x, double* y, double* z, vqMathPlane* plane, bool* result) override;
  int PromptForBool(QString const& prompt, QString const& trueText, QString const& falseText, bool defaultValue,
                    bool* value, bool* result) override;
  int PromptForKeyword(QString const& prompt, QList<QString*> const& keywords, QString const& defaultValue,
                       QString* value, bool* result) override;
  int PromptForKeyword2(QString const& prompt, QString const& errorMessage, QList<QString*> const& global,
                        QList<QString*> const& local, long promptInit, QString const& defaultValue, QString* value,
                        vqPromptResultType_e* result) override;
  int PromptForBoolOrKeyword(QString const& prompt, QString const& errorMessage, QList<QString*> const& global,
                             QList<QString*> const& local, long promptInit, QString const& trueText,
                             QString const& falseText, bool defaultValue, QString* keyword, bool* value,
                             vqPromptResultType_e* result) override;
  int PromptForIntegerOrKeyword(QString const& prompt, QString const& errorMessage, QList<QString*> const& global,
                                QList<QString*> const& local, long promptInit, long defaultValue, QString* keyword,
                                long* value, vqPromptResultType_e* result) override;
  int PromptForDoubleOrKeyword(QString const& prompt, QString const& errorMessage, QList<QString*> const& global,
                               QList<QString*> const& local, long promptInit, double defaultValue, QString* keyword,
                               double* value, vqPromptResultType_e* result) override;
  int PromptForDistanceOrKeyword(QString const& prompt, QString const& errorMessage, QList<QString*> const& global,
                                 QList<QString*> const& local, long promptInit, double defaultValue,
                                 QString* keyword, double* value, vqPromptResultType_e* result) override;
  int PromptForAngleOrKeyword(QString const& prompt, QString const& errorMessage, QList<QString*> const& global,
                              QList<QString*> const& local, long promptInit, double defaultValue, QString* keyword,
                              double* value, vqPromptResultType_e* result) override;
  int PromptForOrientationOrKeyword(QString const& prompt, QString const& errorMessage,
                                    QList<QString*> const& global, QList<QString*> const& local, long promptInit,
                                    double defaultValue, QString* keyword, double* value,
                                    vqPromptResultType_e* result) override;
  int PromptForDistanceOrKeyword2(QString const& prompt, QString const& errorMessage, QList<QString*> const& global,
                                  QList<QString*> const& local, long promptInit, bool showRubberLine,
                                  double defaultValue, vqMathPoint* basePoint, QString* keyword, double* value,
                                  vqPromptResultType_e* result) override;
  int PromptForAngleOrKeyword2(QString const& prompt, QString const& errorMessage, QList<QString*> const& global,
                               QList<QString*> const& local, long promptInit, bool showRubberLine,
                               double defaultValue, vqMathPoint* basePoint, QString* keyword, double* value,
                               vqPromptResultType_e* result) override;
  int PromptForOrientationOrKeyword2(QString const& prompt, QString const& errorMessage,
                                     QList<QString*> const& global, QList<QString*> const& local, long promptInit,
                                     bool showRubberLine, double defaultValue, vqMathPoint* basePoint,
                                     QString* keyword, double* value, vqPromptResultType_e* result) override;
  int PromptForFileNameOrKeyword(QString const& prompt, QString const& errorMessage, QList<QString*> const& global,
                                 QList<QString*> const& local, long promptInit, QString const& defaultFileName,
                                 QString* keyword, QString* fileName, vqPromptResultType_e* result) override;
  int PromptForStringOrKeyword(bool ignoreSpaces, QString const& prompt, QString const& errorMessage,
                               QList<QString*> const& global, QList<QString*> const& local, long promptInit,
                               QString const& defaultString, QString* keyword, QString* resultString,
                               vqPromptResultType_e* result) override;

  int PromptForPointOrKeyword(QString const& prompt, QString const& errorMessage, QList<QString*> const& global,
                              QList<QString*> const& local, long promptInit, bool showRubberLine,
                              vqMathPoint* defaultValue, vqMathPoint* basePoint, QString* keyword,
                              vqMathPoint** point, vqMathPlane* plane, vqPromptResultType_e* result) override;
  int PromptForSelection(bool singleSelection, QString const& prompt, QString const& errorMessage,
                         bool* result) override;
  int PromptForSelectionOrKeyword(bool singleSelection, QString const& prompt, QString const& errorMessage,
                                  QList<QString*> const& global, QList<QString*> const& local, long promptInit,
                                  QString* keyword, vqPromptResultType_e* result) override;
  int PromptForBlockInsertion(QString const& blockName, bool specifyScale, double defaultScaleX,
                              double defaultScaleY, double defaultScaleZ, bool specifyRotation,
                              double defaultRotation, double* x, double* y, double* z, double* scaleX,
                              double* scaleY, double* scaleZ, double* rotation,
                              vqPromptResultType_e* result) override;

  QString promptExplanation() const { return m_promptExplanation.toQString(); }
  // The name of the hidden prompt command; empty when none could be made.
  QString commandName() const { return m_commandName.toQString(); }
  vqPromptFakeCommand* fakeCommand() const { return m_pFakeCommand; }
  // The API trackers registered, in their order.
  QList<vqTracker*> const& trackers() const { return m_trackers; }

  CJxUserIO* GetVqJxUserIO() const;
  CJxDocument* GetVqJxDocument() const;
  CJxDatabase* GetVqJxDatabase() const;
  // The selection manager of the active API document; null without one.
  vqSelectionManager_o* GetSelectionManager() const;
  // Its filter as a kit chain; null without a manager or an active filter.
  OdResBufPtr GetSelManFilterResBuf() const;
  bool ExecutePrompt(vqPrompt& prompt);
  void UpdateLastError(int code);
  // The keyword pairs of the request from the two parallel lists: false for
  // lists of different lengths, and for empty lists unless allowed.
  bool ValidateKeywords(QList<QString*> const& global, QList<QString*> const& local, bool allowEmpty);

private:
  template <class P, class T>
  int DoPromptForValue(QString const& prompt, T const& defaultValue, T* value, bool* result);
  template <class P, class T>
  int DoPromptForValueOrKeyword(QString const& prompt, QString const& errorMessage, QList<QString*> const& global,
                                QList<QString*> const& local, long promptInit, bool showRubberLine,
                                T const& defaultValue, vqMathPoint* basePoint, QString* keyword, T* value,
                                vqPromptResultType_e* result);
  int PromptForPointCommon(QString const& prompt, OdGePoint3d const* basePoint, bool rubberLine, double* x,
                           double* y, double* z, OdGePlane const* plane, bool* result);
  // Fills a selection prompt from the selection manager (filter, remove
  // options, paper-space picking of a single selection).
  void PrepareSelection(vqPromptForSelectionBase& prompt, bool single) const;

  vqPromptFakeCommand* m_pFakeCommand = nullptr;
  CJxString m_commandName;
  int m_lastError = vqRunCommand_Succeeded;
  QList<vqKeyword> m_keywords;
  QList<vqTracker*> m_trackers;
  CJxString m_promptExplanation;
};
