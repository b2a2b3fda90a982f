// The errors that the ui layer reports to its callers.
#pragma once

#include "ZelbranCoreExport.h"

#include <exception>
#include <string>

namespace ui {

// Base of every error the layer raises: a message that says what was wrong.
//
// Each class has its destructor in Exception.cpp, so that its type information exists once, exported from
// the core library, and a handler in one library catches what another throws.
class ZELBRAN_CORE_EXPORT Exception : public std::exception {
public:
  explicit Exception(std::string message) : FMessage(std::move(message)) {}
  ~Exception() override;
  const char* what() const noexcept override { return FMessage.c_str(); }
  const std::string& Message() const { return FMessage; }

private:
  std::string FMessage;
};

// A value could not be converted or copied, such as a nil list assigned to a string list.
class ZELBRAN_CORE_EXPORT EConvertError : public Exception {
public:
  using Exception::Exception;
  ~EConvertError() override;
};

// An operation that the object's state does not allow, such as a window for a control without a parent.
class ZELBRAN_CORE_EXPORT EInvalidOperation : public Exception {
public:
  using Exception::Exception;
  ~EInvalidOperation() override;
};

// A stored layout could not be read; Line and Column are 1-based and point at the offending text.
class ZELBRAN_CORE_EXPORT EReadError : public Exception {
public:
  EReadError(const std::string& message, int line, int column)
      : Exception("Line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message),
        FLine(line), FColumn(column) {}
  ~EReadError() override;
  int Line() const { return FLine; }
  int Column() const { return FColumn; }

private:
  int FLine = 0;
  int FColumn = 0;
};

}  // namespace ui
