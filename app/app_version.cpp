// The application's version, shown by --help.
namespace bakery {
const char* app_version() { return "0.1.0"; }
}
