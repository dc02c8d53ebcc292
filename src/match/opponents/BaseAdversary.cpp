/*
 * Runs each turn as a cancellable task behind a flag, so that one request gets at most one answer.
 */
#include "match/opponents/BaseAdversary.h"

#include "framework/flux/Dispatcher.h"

namespace Pipstone {

void BaseAdversary::StartTurn()
{
    CancelTurn();
    m_AnswerDue = true;
    m_Turn = m_Tasks.Run(UpdateState());
}

void BaseAdversary::CancelTurn()
{
    m_AnswerDue = false;
    m_Turn.Cancel();
}

void BaseAdversary::Answer(const FluxEvent& choice)
{
    if (m_AnswerDue) {
        // Closed before the dispatch, which may destroy the seat or ask for another turn.
        CancelTurn();
        Dispatcher::Dispatch(choice);
    }
}

void BaseAdversary::DispatchAfter(Seconds pause, FluxEvent event)
{
    m_Tasks.RunAfter(pause, [event = std::move(event)] { Dispatcher::Dispatch(event); });
}

} // namespace Pipstone
