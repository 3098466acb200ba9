#pragma once
// The product database: the type name of a module type and revision. Read-only data, safe on any thread.

#include <string>

#if defined(VIRELOOMPDB_LIBRARY)
#define VIRELOOMPDB_API __attribute__((visibility("default")))
#else
#define VIRELOOMPDB_API
#endif

// 1 when the database knows (type, revision), with its name in name; 0 otherwise, name untouched.
VIRELOOMPDB_API int Pdb_GetTypeName(int type, int revision, std::string& name);
