#pragma once
#include "QtServiceBase.h"

// A service whose application object is an Application (QCoreApplication
// for a console service). The object does not delete the application: the
// framework's run does, after the event loop has ended.
template <typename Application>
class QtService : public QtServiceBase {
public:
  QtService(int argc, char** argv, const QString& name) : QtServiceBase(argc, argv, name) {}

protected:
  Application* application() const { return m_app; }
  void createApplication(int& argc, char** argv) override { m_app = new Application(argc, argv); }
  int executeApplication() override { return Application::exec(); }

private:
  Application* m_app = nullptr;
};
