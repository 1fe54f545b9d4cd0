#pragma once

#include "support/AnswerBuilder.h"
#include "support/LocalSuggestionServer.h"

#include <QByteArrayList>

// How the local stand-in answers an expansion's requests in the tests.

// Today's service: phrases without counts. Each request finds itself with " pie" and
// " tree", and the keyword alone, then alsoFound; delayMs later.
inline ServerReply TypicalExpansionAnswer(const ReceivedRequest& request, int delayMs = 0,
                                          const QByteArrayList& alsoFound = {}) {
    const QByteArray asked = request.Query().toUtf8();
    QByteArray answer = kAnswerHead + CountlessEntry(asked + " pie") +
                        CountlessEntry(asked + " tree") + CountlessEntry("red apple");
    for (const QByteArray& phrase : alsoFound)
        answer += CountlessEntry(phrase);
    ServerReply reply = ServerReply::Answer(answer + kAnswerTail);
    reply.delayMs = delayMs;
    return reply;
}

// A responder that answers every request so.
inline LocalSuggestionServer::Responder TypicalExpansionResponder(int delayMs = 0) {
    return [delayMs](const ReceivedRequest& request, int) {
        return TypicalExpansionAnswer(request, delayMs);
    };
}

// Requests 1 to 8 find 18 phrases (two each, and two more with the first); from request 9
// on the service answers `refusal`.
inline LocalSuggestionServer::Responder EighteenPhrasesThen(const ServerReply& refusal) {
    return [refusal](const ReceivedRequest& request, int index) {
        if (index >= 8)
            return refusal;
        const QByteArray asked = request.Query().toUtf8();
        QByteArray answer =
            kAnswerHead + CountlessEntry(asked + " 1") + CountlessEntry(asked + " 2");
        if (index == 0)
            answer += CountlessEntry("first a") + CountlessEntry("first b");
        return ServerReply::Answer(answer + kAnswerTail);
    };
}

// Bing's and DuckDuckGo's form: ["asked",["asked pie","asked tree","red apple", alsoFound...]].
inline ServerReply OpenSearchExpansionAnswer(const ReceivedRequest& request, int delayMs = 0,
                                             const QByteArrayList& alsoFound = {}) {
    const QByteArray asked = request.Query().toUtf8();
    QByteArray answer =
        "[\"" + asked + "\",[\"" + asked + " pie\",\"" + asked + " tree\",\"red apple\"";
    for (const QByteArray& phrase : alsoFound)
        answer += ",\"" + phrase + '"';
    ServerReply reply = ServerReply::Answer(answer + "]]", 200, "application/json; charset=utf-8");
    reply.delayMs = delayMs;
    return reply;
}
