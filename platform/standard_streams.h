#pragma once
// Standard output and error as the command line writes them: bytes, as they are.
namespace quorvane {

// On Windows: no "\n" turned into "\r\n", and a console shows UTF-8 as UTF-8. Elsewhere nothing
// needs doing. Programs call this first in main.
void PrepareStandardStreams();

}  // namespace quorvane
