#include "report/preview/show_prepared.h"

#include "report/model/report.h"
#include "report/preview/preview.h"
#include "report/preview/preview_form.h"

namespace report {

PreviewForm* createPreviewForm(Report& report, PreviewPages& pages, QWidget* parent) {
    auto* form = new PreviewForm(parent);
    form->configure(report, pages);
    return form;
}

void showPrepared(Report& report, PreviewPages& pages, QWidget* parent) {
    PreviewForm* form = createPreviewForm(report, pages, parent);
    if (report.previewOptions.modal) {
        form->setWindowModality(Qt::ApplicationModal);
        form->exec();
        delete form;
        return;
    }
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

}  // namespace report
