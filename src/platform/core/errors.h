#pragma once
// Errors the engine raises. Behaviour code that throws is caught at the hook or operation that called it
// and reported as one "[exception] Class.operation: message" line.

#include <stdexcept>
#include <string>

namespace bakery {

// A reference that is not set, or whose target has been destroyed, was used.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bad content: a scene file, a script, a build setting. The message names the file and the place.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace bakery
