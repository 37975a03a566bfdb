#pragma once

#include "vcl/Exception.h"

namespace db {

// Every failure of the data-access layer.
class EDatabaseError : public vcl::Exception {
public:
    using vcl::Exception::Exception;
};

// A failure that a database engine reported; the message is the engine's own text.
class EDBEngineError : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

} // namespace db
