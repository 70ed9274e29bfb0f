// vingloss --serve: a local web page (127.0.0.1 only) to type or paste text and see its HTML
// picture. Each request runs the pipeline in its own work directory, with bounded input, time
// and number of runs at once; Ctrl-C or SIGTERM stops the server cleanly.
#ifndef VIN_GLOSS_WEB_SERVER_H_
#define VIN_GLOSS_WEB_SERVER_H_

#include "gloss/gloss_options.h"
#include "gloss/install_layout.h"

namespace vin::gloss {

// Serves until stopped; false (said on standard error) when the port could not be had.
bool serve(const InstallLayout& layout, const GlossOptions& options);

}  // namespace vin::gloss

#endif  // VIN_GLOSS_WEB_SERVER_H_
