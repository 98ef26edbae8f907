#include "frontend/RecordPost.h"

#include "engine/Log.h"
#include "engine/WebRequest.h"
#include "online/PlayerRecord.h"
#include "online/WebApi.h"

RecordPostOutcome JudgeRecordPost(const online::WebApi& api, const engine::WebRequest& request,
                                  engine::Log& log, std::string& responseText,
                                  std::string& errorMessage) {
    online::ReplyKind kind = api.Judge(request);
    if (kind == online::ReplyKind::NetworkFailure) {
        errorMessage = request.getError();
        log.Tell("Network error" + errorMessage);
        return RecordPostOutcome::NetworkDown;
    }
    responseText = request.getText();
    if (kind == online::ReplyKind::Success) return RecordPostOutcome::Saved;
    std::string logged = online::ReplyForLog(responseText);
    log.Write(logged);
    if (kind != online::ReplyKind::Returning) errorMessage = logged;
    return RecordPostOutcome::Refused;
}
