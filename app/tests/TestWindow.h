#pragma once
// The main window as the window tests open it: test options, no saved placement, a known size.
#include <QSize>
#include <memory>

#include "MainWindow.h"
#include "TestSupport.h"

inline std::unique_ptr<TMain> ShowTestWindow(TPrompts* prompts, QSize size = QSize(1000, 600)) {
  const TOptionsEnvironment env = TestOptionsEnv();
  auto w = std::make_unique<TMain>(nullptr, prompts, &env);
  w->RestorePlacement = false;
  w->resize(size);
  w->show();
  return w;
}
