// Root of the layer's class tree and the event types built on it.
#pragma once

#include "ZelbranExport.h"

#include <functional>
#include <string>

namespace ui {

// Every layer object is a TObject; ClassName is what stored layouts and error messages name it by.
class ZELBRAN_EXPORT TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  virtual std::string ClassName() const { return "TObject"; }
};

// An event that only says who raised it.
using TNotifyEvent = std::function<void(TObject* sender)>;

}  // namespace ui
